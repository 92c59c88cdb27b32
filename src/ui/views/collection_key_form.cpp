#include "ui/views/collection_key_form.h"

#include "config/service.h"
#include "config/text_checks.h"
#include "core/dispatch.h"
#include "core/log.h"
#include "importer/api_importer.h"
#include "importer/collection_tasks.h"
#include "ui/canvas/text_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/text.h"
#include "ui/layout/box_layout.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace mirolt::views {
namespace {

const QString kShortKeyMessage = QStringLiteral("A collection key is 36 characters long");
const QString kInvalidKeyMessage = QStringLiteral("Invalid collection key");
const QString kEmptyCollectionMessage = QStringLiteral("This collection is empty!");

int utf8Length(char32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

// The longest beginning of `text` made of whole characters that fits in `maxBytes` of UTF-8,
// so cutting a pasted text never leaves half a character behind.
QString firstBytes(const QString& text, int maxBytes) {
  int bytes = 0;
  qsizetype end = 0;
  while (end < text.size()) {
    const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
    const char32_t codePoint = pair ? QChar::surrogateToUcs4(text[end], text[end + 1]) : text[end].unicode();
    bytes += utf8Length(codePoint);
    if (bytes > maxBytes) break;
    end += pair ? 2 : 1;
  }
  return text.left(end);
}

// What went wrong, told apart: a refused key needs another key, a failed service patience, a
// missing connection a look at the address or the network.
QString downloadErrorMessage(const importer::DownloadError& error) {
  if (error.kind == importer::DownloadFailure::CollectionEmpty) return kEmptyCollectionMessage;
  QString cause = QString::fromStdString(error.Cause());
  if (!cause.isEmpty()) cause[0] = cause[0].toUpper();
  return cause + QLatin1Char('.');
}

}  // namespace

QString ServiceWebDomain() { return QString::fromLatin1(config::kServiceWebDomain); }

bool IsCollectionKey(const QString& text) {
  // Only the 36-character form the service's web site shows, checked like every stored key.
  return text.size() == uuidv4Length && config::ParsesAsUUID(text.toStdString());
}

QString CollectionKeyProblem(const QString& text) {
  if (text.toUtf8().size() < uuidv4Length) return kShortKeyMessage;
  return IsCollectionKey(text) ? QString() : kInvalidKeyMessage;
}

QString CutToKeyLength(const QString& text) {
  return text.toUtf8().size() > uuidv4Length ? firstBytes(text, uuidv4Length) : text;
}

CollectionKeyForm::CollectionKeyForm(const WindowSignature& s, QWidget* parent)
    : QWidget(parent), m_signature(s), m_entry(new QLineEdit),
      m_message(new canvas::TextObject(QString(), theme::ThemeColor(nullptr, theme::ColorNameForeground2))) {
  m_entry->setPlaceholderText(QStringLiteral("your collection key"));
  // The entry shows a whole key; the hint above it wraps to the entry's width when the page is
  // narrower than the hint's line.
  m_entry->ensurePolished();
  m_entry->setMinimumWidth(m_entry->fontMetrics().horizontalAdvance(QString(uuidv4Length, QLatin1Char('0'))) +
                           kKeyEntryFramePadding);
  m_message->SetTextSize(kKeyMessageTextSize);
  m_message->SetAlignment(Qt::AlignHCenter);

  auto* column = new layout::BoxLayout(Qt::Vertical, this);
  column->addWidget(components::NewHeaderH1(QStringLiteral("Enter your collection key"), {}));
  column->addWidget(components::NewSubtitle(
      QStringLiteral("Find your key by going to 'My Collection', and clicking on 'Your Key' on %1.")
          .arg(ServiceWebDomain()),
      QMarginsF(0, 0, 0, 8), components::Overflow::Wrap));
  column->addWidget(m_entry);
  column->addWidget(m_message);
  auto* back = components::NewAeroButtonWithIcon(QStringLiteral("Back"), theme::IconArrowLeft(), s.GlasPaneConfig,
                                                 [domain = s.Domain] {
                                                   domain->SetCollectionState(collection::CollectionStateUnloaded);
                                                 });
  auto* connectButton = components::NewAeroButtonWithIcon(
      QStringLiteral("Connect"), theme::IconCloudArrowDown(), s.GlasPaneConfig, [this] { connectTapped(); });
  column->addWidget(layout::NewHBox({back, connectButton}));

  connect(m_entry, &QLineEdit::textChanged, this, [this](const QString& text) { keyChanged(text); });
  connect(m_entry, &QLineEdit::returnPressed, this, [this] { connectTapped(); });
}

QString CollectionKeyForm::Message() const { return m_message->Text(); }

void CollectionKeyForm::setMessage(const QString& text) {
  m_message->SetText(text);
  m_message->Refresh();
}

void CollectionKeyForm::keyChanged(const QString& text) {
  if (const QString cut = CutToKeyLength(text); cut != text) {
    // Setting the text comes back here with the shortened key.
    m_entry->setText(cut);
    return;
  }
  const QString problem = CollectionKeyProblem(text);
  if (!problem.isEmpty()) return setMessage(problem);
  startDownload(text.toStdString());
}

void CollectionKeyForm::connectTapped() {
  if (!m_entry->isEnabled()) return;  // a download is running
  const QString problem = CollectionKeyProblem(m_entry->text());
  if (!problem.isEmpty()) return setMessage(problem);
  startDownload(m_entry->text().toStdString());
}

void CollectionKeyForm::startDownload(const std::string& key) {
  // Disabled before the task starts, so a second download cannot begin from this form; the
  // focus comes back to the entry afterwards, so a corrected key can be typed at once.
  const bool hadFocus = m_entry->hasFocus();
  m_entry->setEnabled(false);
  QPointer<CollectionKeyForm> form = this;
  auto domain = m_signature.Domain;
  config::Configuration* configuration = m_signature.Config;
  importer::CollectionSource source = importer::SourceOf(*configuration);

  core::RunTask([form, domain, configuration, source, key, hadFocus] {
    auto enableEntry = [form, hadFocus] {
      if (!form) return;
      form->m_entry->setEnabled(true);
      if (hadFocus) form->m_entry->setFocus(Qt::OtherFocusReason);
    };
    core::Log("AllArtistsView: collection key entered, downloading the collection");
    auto downloaded = importer::GetFromAPI(source.Api, key, importer::OptionsFor(source));
    if (!downloaded) {
      const importer::DownloadError error = downloaded.error();
      core::Logf("AllArtistsView: collection download failed: {}, status {}", core::Escape(error.Text()), error.status);
      core::RunOnUi([form, enableEntry, error] {
        if (form) form->setMessage(downloadErrorMessage(error));
        enableEntry();
      });
      return;
    }
    auto albums = std::make_shared<api::AlbumList>(std::move(*downloaded));
    core::RunOnUi([domain, configuration, enableEntry, key, albums, cache = source.CacheFile] {
      enableEntry();
      importer::UseCacheFile(*configuration, cache, key);
      domain->UpdateCollection(albums.get());
    });
  }, [form, domain] {
    core::RunOnUi([form, domain] {
      if (form) form->m_entry->setEnabled(true);
      domain->SetCollectionState(collection::CollectionStateInvalidFile);
    });
  });
}

}  // namespace mirolt::views
