/*
 * Builds the about page from three cards. AboutView makes them, arranges them in two rows of even
 * columns and hands the layout and the card list to the scroll page. The helpers at the top make
 * the labels, the animation and the version and update lines that aboutCard stacks, while the
 * other two cards take their rows from BackgroundCredits and KeyboardShortcuts. The update line
 * can still change after the page is built, when AvailableUpdate announces a version.
 */
#include "ui/views/about_view.h"

#include "assets/resources.h"
#include "config/service.h"
#include "core/log.h"
#include "core/version.h"
#include "ui/components/card.h"
#include "ui/components/copy_menu.h"
#include "ui/components/double_column_table.h"
#include "ui/components/link_label.h"
#include "ui/components/text_label.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/center_layout.h"
#include "ui/layout/even_columns.h"
#include "ui/layout/fixed_hsplit.h"
#include "ui/views/about_credits.h"
#include "ui/views/build_info.h"
#include "ui/views/card_page.h"
#include "ui/views/update_notice.h"
#include "ui/theme/theme.h"

#include <QBuffer>
#include <QLabel>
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
  // The movie is a child of the cell and the buffer a child of the movie, so destroying the cell
  // frees both, and deleting the movie on failure takes the buffer with it.
  auto* movie = new QMovie(cell);
  auto* data = new QBuffer(movie);
  // QBuffer ignores setData once it is open, and the movie opens its device to read from it, so
  // the data goes in first.
  data->setData(assets::EmailGIF().Content);
  movie->setDevice(data);
  movie->setFormat("gif");
  // The cell keeps its fixed size either way, so the card is laid out the same without the
  // animation. The error text comes from the movie and must be read before the delete.
  if (!movie->isValid()) {
    core::Logf("Error starting GIF: {}", core::Escape(movie->lastErrorString().toStdString()));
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
  // QLabel's automatic format detection looks for HTML, not Markdown, so without this the markup
  // would show as plain characters.
  block->setTextFormat(Qt::MarkdownText);
  block->setWordWrap(true);
  block->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // In the theme's text font every caption ends before the second default tab stop, so the
  // values line up there.
  block->setFont(theme::ThemeFont(nullptr));
  return block;
}

// "Version 0.9.0 is available!" and a link to the download page, once the update check found one.
QWidget* updateLine(AvailableUpdate* update) {
  auto* text = textLabel(QString(), Qt::AlignLeft, components::TextLabel::Wrap::Word);
  auto* link = new components::LinkLabel(DownloadPage().toString());
  QWidget* line = layout::NewVBox({text, link});
  const auto show = [text, line](const QString& version) {
    text->SetText(UpdateNoticeText(version));
    line->setVisible(!version.isEmpty());
  };
  // The first call fills the line from a version already known; with no update object or an empty
  // version the line starts hidden.
  show(update ? update->Version() : QString());
  // `show` captures raw widget pointers. With `line` as the context object, Qt drops the
  // connection when the line is destroyed, so a later announcement cannot reach dead widgets.
  if (update) QObject::connect(update, &AvailableUpdate::Announced, line, show);
  return line;
}

}  // namespace

components::Card* aboutCard(const glass::GlassPaneConfigPtr& gpc, AvailableUpdate* update) {
  const QString greeting =
      QStringLiteral("Thank you for downloading the Mirolt collection viewer! The only official distribution "
                     "point of this app is over at %1.")
          .arg(QString::fromLatin1(config::kServiceWebDomain));
  QWidget* content = layout::NewVBox({
      textLabel(greeting, Qt::AlignLeft, components::TextLabel::Wrap::Word),
      layout::NewCenter({contactAnimation()}),
      textLabel(QString::fromLatin1(kAboutContactEmail), Qt::AlignHCenter),
      versionBlock(),
      updateLine(update),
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
  // If BackgroundCredits returns nothing, no rows are added and the card still appears with its
  // title and an empty body.
  for (const CreditRow& row : BackgroundCredits()) {
    components::TextLabel* credit = textLabel(row.Credit, Qt::AlignLeft, components::TextLabel::Wrap::Word);
    // The callback holds its own copy of the credit, since `row` refers into a temporary vector
    // that is gone once the loop ends.
    components::AddCopyMenu(credit, [text = row.Credit] { return std::vector<components::CopyEntry>{{"Copy", text}}; });
    rows->addWidget(layout::NewFixedHSplit(aboutFormLabelWidth,
                                           textLabel(row.Label, Qt::AlignLeft, components::TextLabel::Wrap::Word),
                                           credit));
  }
  return components::NewCard(QStringLiteral("Background images"), QStringLiteral("Credit for the background images"),
                             content, gpc, nullptr);
}

// The rows are built once and the reference stays valid until the program exits. ShortcutRow
// stores bare pointers, which works because the texts are string literals.
const std::vector<ShortcutRow>& KeyboardShortcuts() {
  static const std::vector<ShortcutRow> rows = {
      {"Control+R", "Download the collection from the service again"},
      {"Control+O", "Open a collection file"},
      {"Control+W", "Close the window (asks about unsaved settings)"},
      {"Control+Q", "Quit (asks about unsaved settings)"},
      {"Control+F, /", "Search artists and albums (typing on the artist grid starts a search too)"},
      {"Up, Down, Enter", "Move through the search results, open one"},
      {"Escape", "Clear the search and return to where the focus was"},
      {"Escape, Alt+Left, Backspace, Back, mouse back button", "Go back from an artist or album page"},
      {"Tab, Shift+Tab", "Move between buttons, names and the sidebar"},
      {"Enter, Return, Space", "Activate what has the focus, as a click does"},
      {"Up, Down", "Open the previous or next artist in the sidebar"},
      {"Arrow keys, Home, End", "Move through the artist grid"},
      {"Menu key, Shift+F10", "Open the Copy menu of what has the focus (in the grid: the current artist)"},
      {"Control+C, Control+A", "Copy the text selected with the mouse; select the whole text clicked into"},
      {"Arrow keys on a slider or the theme", "Change the look at once (Settings)"},
  };
  return rows;
}

components::Card* ShortcutCard(const glass::GlassPaneConfigPtr& gpc) {
  std::vector<components::DoubleColumnRow> rows;
  for (const ShortcutRow& row : KeyboardShortcuts()) {
    // The action gets a word-wrapping label so that a long description can break instead of
    // widening the card.
    rows.push_back({QString::fromUtf8(row.Keys),
                    textLabel(QString::fromUtf8(row.Action), Qt::AlignLeft, components::TextLabel::Wrap::Word)});
  }
  return components::NewCard(QStringLiteral("Shortcuts"), QString(), components::NewDoubleColumnTable(std::move(rows)),
                             gpc, nullptr);
}

// Each card goes to two places, the column that lays it out and the list given to
// NewCardScrollPage, so a new card has to be added to both.
QScrollArea* AboutView(const WindowSignature& s, AvailableUpdate* update) {
  components::Card* about = aboutCard(s.GlasPaneConfig, update);
  components::Card* credits = backgroundAboutCard(s.GlasPaneConfig);
  components::Card* shortcuts = ShortcutCard(s.GlasPaneConfig);

  QWidget* column = layout::NewVBox({
      layout::NewEvenColumns({about, credits}, kCardColumnMinWidth),
      // The shortcuts take the left column's width, with nothing beside them.
      layout::NewEvenColumns({shortcuts, new QWidget}, kCardColumnMinWidth),
  });
  return NewCardScrollPage(column, {about, credits, shortcuts});
}

}  // namespace mirolt::views
