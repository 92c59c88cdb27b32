#include "ui/views/about_view.h"

#include "assets/resources.h"
#include "config/service.h"
#include "core/log.h"
#include "core/version.h"
#include "ui/components/card.h"
#include "ui/components/readonly_entry.h"
#include "ui/components/text_label.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/center_layout.h"
#include "ui/layout/fixed_hsplit.h"
#include "ui/views/about_credits.h"
#include "ui/views/build_info.h"
#include "ui/views/card_page.h"
#include "ui/theme/theme.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>

namespace mirolt::views {
namespace {

components::TextLabel* textLabel(const QString& text, Qt::Alignment alignment = Qt::AlignLeft,
                                 components::TextLabel::Wrap wrap = components::TextLabel::Wrap::No) {
  auto* label = new components::TextLabel(text);
  label->SetAlignment(alignment);
  label->SetWrap(wrap);
  return label;
}

// The looping at-sign animation at its cell size. When the GIF cannot be decoded the error is
// logged and the cell stays empty.
QWidget* contactAnimation() {
  auto* cell = new QLabel;
  cell->setFixedSize(kAboutAnimationCell);
  cell->setAlignment(Qt::AlignCenter);

  assets::EnsureLoaded();
  auto* movie = new QMovie(cell);
  auto* data = new QBuffer(movie);
  data->setData(assets::EmailGIF().Content);
  movie->setDevice(data);
  movie->setFormat("gif");
  if (!movie->isValid()) {
    core::Logf("Error starting GIF: {}", movie->lastErrorString().toStdString());
    delete movie;
    return cell;
  }
  movie->setScaledSize(kAboutAnimationCell);
  cell->setMovie(movie);
  movie->start();
  return cell;
}

// The version block as rich text; the label keeps its own text colour from the palette.
QLabel* versionBlock() {
  auto* block = new QLabel(VersionMarkdown(ThisBuild()));
  block->setTextFormat(Qt::MarkdownText);
  block->setWordWrap(true);
  block->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // In the theme's text font every caption ends before the second default tab stop, so the
  // values line up there.
  block->setFont(theme::ThemeFont(nullptr));
  return block;
}

}  // namespace

components::Card* aboutCard(const glass::GlassPaneConfigPtr& gpc) {
  const QString greeting =
      QStringLiteral("Thank you for downloading the Mirolt collection viewer! The only official distribution "
                     "point of this app is over at %1.")
          .arg(QString::fromLatin1(config::kServiceWebDomain));
  QWidget* content = layout::NewVBox({
      textLabel(greeting, Qt::AlignLeft, components::TextLabel::Wrap::Word),
      layout::NewCenter({contactAnimation()}),
      textLabel(QString::fromLatin1(kAboutContactEmail), Qt::AlignHCenter),
      versionBlock(),
      textLabel(QString::fromUtf8(kAboutLegalNotice), Qt::AlignHCenter),
  });
  return components::NewCard(QStringLiteral("About"),
                             QStringLiteral("Version %1").arg(QString::fromLatin1(kAppVersion)), content, gpc,
                             nullptr);
}

components::Card* backgroundAboutCard(const glass::GlassPaneConfigPtr& gpc) {
  auto* rows = new layout::BoxLayout(Qt::Vertical);
  auto* content = new QWidget;
  content->setLayout(rows);
  for (const CreditRow& row : BackgroundCredits()) {
    QLineEdit* credit = components::NewReadonlyEntry(row.Credit);
    credit->setCursorPosition(0);  // show the start of a credit longer than the entry
    rows->addWidget(layout::NewFixedHSplit(aboutFormLabelWidth,
                                           textLabel(row.Label, Qt::AlignLeft, components::TextLabel::Wrap::Word),
                                           credit));
  }
  return components::NewCard(QStringLiteral("Background images"), QStringLiteral("Credit for the background images"),
                             content, gpc, nullptr);
}

components::Card* ShortcutCard(const glass::GlassPaneConfigPtr& gpc) {
  return components::NewCard(QStringLiteral("Shortcuts"), QString(),
                             textLabel(QStringLiteral("Control+R refreshes the collection")), gpc, nullptr);
}

QScrollArea* AboutView(const WindowSignature& s) {
  components::Card* about = aboutCard(s.GlasPaneConfig);
  components::Card* credits = backgroundAboutCard(s.GlasPaneConfig);
  components::Card* shortcuts = ShortcutCard(s.GlasPaneConfig);

  QWidget* column = layout::NewVBox({
      layout::NewFixedHSplit(settingsCardSizeW, about, credits),
      layout::NewFixedHSplit(settingsCardSizeW, shortcuts, textLabel(QString())),
  });
  return NewCardScrollPage(column, {about, credits, shortcuts});
}

}  // namespace mirolt::views
