#include "ui/views/collection_key_form.h"

#include "config/service.h"
#include "config/text_checks.h"
#include "importer/download_error.h"
#include "importer/collection_tasks.h"
#include "core/subscription_owner.h"
#include "ui/canvas/text_object.h"
#include "ui/components/aero_button.h"
#include "ui/components/focus_ring.h"
#include "ui/components/glass_progress_bar.h"
#include "ui/components/text_label.h"
#include "ui/components/text.h"
#include "ui/layout/box_layout.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/views/refresh_banner.h"

#include <QLineEdit>
#include <QPointer>

#include <string>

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
  return SentenceOf(error.Cause());
}

}  // namespace

QString SentenceOf(const std::string& cause) {
  QString text = QString::fromStdString(cause);
  if (text.isEmpty()) return text;
  text[0] = text[0].toUpper();
  return text + QLatin1Char('.');
}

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
      m_message(new canvas::TextObject(QString(), theme::ThemeColor(nullptr, theme::ColorNameForeground2))),
      m_progress(new components::GlassProgressBar), m_figures(new components::TextLabel(QString())),
      m_back(components::NewAeroButtonWithIcon(QStringLiteral("Back"), theme::IconArrowLeft(), s.GlasPaneConfig,
                                               [this] { backTapped(); })),
      m_connect(components::NewAeroButtonWithIcon(QStringLiteral("Connect"), theme::IconCloudArrowDown(),
                                                  s.GlasPaneConfig, [this] { connectTapped(); })),
      m_cancel(components::NewAeroButtonWithIcon(QStringLiteral("Cancel"), {}, s.GlasPaneConfig,
                                                 [domain = s.Domain] { domain->CancelDownload(); })) {
  m_entry->setPlaceholderText(QStringLiteral("your collection key"));
  components::AddKeyboardFocusRing(m_entry);
  // The entry shows a whole key; the hint above it wraps to the entry's width when the page is
  // narrower than the hint's line.
  m_entry->ensurePolished();
  m_entry->setMinimumWidth(m_entry->fontMetrics().horizontalAdvance(QString(uuidv4Length, QLatin1Char('0'))) +
                           kKeyEntryFramePadding);
  m_message->SetTextSize(kKeyMessageTextSize);
  m_message->SetAlignment(Qt::AlignHCenter);
  m_figures->SetAlignment(Qt::AlignHCenter);

  auto* column = new layout::BoxLayout(Qt::Vertical, this);
  column->addWidget(components::NewHeaderH1(QStringLiteral("Enter your collection key"), {}));
  column->addWidget(components::NewSubtitle(
      QStringLiteral("Find your key by going to 'My Collection', and clicking on 'Your Key' on %1.")
          .arg(ServiceWebDomain()),
      QMarginsF(0, 0, 0, 8), components::Overflow::Wrap));
  column->addWidget(m_entry);
  column->addWidget(m_message);
  m_progressRow = layout::NewVBox({m_progress, m_figures});
  column->addWidget(m_progressRow);
  column->addWidget(layout::NewHBox({m_back, m_connect, m_cancel}));
  setFocusProxy(m_entry);

  connect(m_entry, &QLineEdit::textChanged, this, [this](const QString& text) { keyChanged(text); });
  connect(m_entry, &QLineEdit::returnPressed, this, [this] { connectTapped(); });

  QPointer<CollectionKeyForm> form = this;
  core::TieToLifetime(this, s.Domain->AddRefreshNoticeListener([form](const collection::RefreshNotice& notice) {
    if (form) form->showNotice(notice);
  }));
  m_progressRow->hide();
  m_cancel->hide();
  // A download that is already running (a refresh) is shown from the start.
  if (s.Domain->GetRefreshNotice().phase == collection::RefreshNotice::Phase::Running) {
    showNotice(s.Domain->GetRefreshNotice());
  }
}

QString CollectionKeyForm::Message() const { return m_message->Text(); }

bool CollectionKeyForm::ShowsDownload() const { return m_showedDownload; }

void CollectionKeyForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The user came here to type the key. Only the first time: coming back to the page through the
  // sidebar leaves the focus where the user has it.
  if (m_focusedOnce) return;
  m_focusedOnce = true;
  m_entry->setFocus(Qt::OtherFocusReason);
}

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
  // Typing only checks; the download waits for Connect or Enter.
  setMessage(CollectionKeyProblem(text));
}

void CollectionKeyForm::connectTapped() {
  if (m_showedDownload) return;  // Enter while a download runs
  const QString key = m_entry->text();
  const QString problem = CollectionKeyProblem(key);
  if (!problem.isEmpty()) return setMessage(problem);
  QPointer<CollectionKeyForm> form = this;
  m_ownDownload = importer::StartKeyDownload(*m_signature.Config, m_signature.Domain, key.toStdString(),
                                             [form](const importer::DownloadError& error) {
                                               if (form) form->downloadFailed(error);
                                             });
}

void CollectionKeyForm::backTapped() {
  // Leaving the form gives up the download it started; one started elsewhere goes on.
  if (m_ownDownload && m_showedDownload) m_signature.Domain->CancelDownload();
  m_signature.Domain->SetCollectionState(collection::CollectionStateUnloaded);
}

void CollectionKeyForm::showNotice(const collection::RefreshNotice& notice) {
  using Phase = collection::RefreshNotice::Phase;
  const bool running = notice.phase == Phase::Running;
  if (running) {
    const core::TransferProgress progress = notice.progress.value_or(core::TransferProgress{});
    m_progress->SetFraction(RefreshProgressFraction(progress));
    m_figures->SetText(notice.progress ? RefreshProgressText(progress) : QStringLiteral("Connecting\u00A0…"));
    if (!m_showedDownload) setMessage(QStringLiteral("Downloading your collection\u00A0…"));
  } else if (m_showedDownload) {
    // A download someone else started tells its end through the notice; this form's own tells
    // it through downloadFailed, or by showing the collection.
    setMessage(notice.phase == Phase::Failed ? SentenceOf(notice.cause) : QString());
    m_ownDownload = false;
  }
  if (running == m_showedDownload) return;
  m_showedDownload = running;
  m_entry->setReadOnly(running);
  m_progressRow->setVisible(running);
  m_connect->setVisible(!running);
  m_cancel->setVisible(running);
  // The focus stays in the entry: Enter there does nothing while the download runs, and a
  // corrected key can be typed as soon as it ends.
  if (isVisible()) m_entry->setFocus(Qt::OtherFocusReason);
}

void CollectionKeyForm::downloadFailed(const importer::DownloadError& error) {
  setMessage(downloadErrorMessage(error));
  m_entry->setFocus(Qt::OtherFocusReason);
}

}  // namespace mirolt::views
