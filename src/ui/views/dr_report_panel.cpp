/*
 * Shows an album's DR report behind a toggle button, with buttons to copy it or save it to a file.
 * SetReport switches between a note for an empty report and the row of buttons, and drops the old
 * text view; SetOpen builds a new view from m_report when it is first needed. The view may hold a
 * shortened text, while copying and saving work from m_report itself. Saving runs from the file
 * dialog through saveTo to SaveDrReport, and ends in a toast either way.
 */
#include "ui/views/dr_report_panel.h"

#include "core/file_replace.h"
#include "core/log.h"
#include "ui/components/aero_button.h"
#include "ui/components/display_text.h"
#include "ui/components/focus_ring.h"
#include "ui/components/text_label.h"
#include "ui/components/toast.h"
#include "ui/layout/box_layout.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace mirolt::views {
namespace {

constexpr char kShowText[] = "Show report";
constexpr char kHideText[] = "Hide report";
constexpr char kTruncatedNote[] = "\n… (the report is longer; Copy and Save as… keep all of it)\n";

QString shownText(const std::string& report) {
  QString text = QString::fromUtf8(report.data(), static_cast<qsizetype>(report.size()));
  // The limit counts UTF-16 units of the decoded text, not bytes of the report, and the note comes
  // on top of it.
  if (text.size() > kDrReportShownChars) text = text.left(kDrReportShownChars) + QString::fromUtf8(kTruncatedNote);
  return text;
}

QPlainTextEdit* reportView(const std::string& report, QWidget* context) {
  auto* view = new QPlainTextEdit;
  view->setReadOnly(true);
  components::AddKeyboardFocusRing(view);
  // Without wrapping, each text block takes one line, which the height calculation below relies
  // on.
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QFont font = theme::ThemeFont(context, {.monospace = true});
  // QFont takes only pixel sizes above zero, so a tiny theme size is raised to 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(theme::ThemeSize(context, theme::SizeNameText)))));
  font.setStyleHint(QFont::Monospace);
  view->setFont(font);
  view->setPlainText(shownText(report));
  // One line more than the text has keeps the last line clear of the scroll bar.
  const int lines = std::clamp(view->document()->blockCount() + 1, 1, kDrReportVisibleLines);
  const QMargins frame = view->contentsMargins();
  // Room for the lines, the document margins and a horizontal scroll bar for long lines.
  view->setMinimumHeight(lines * QFontMetrics(font).lineSpacing() + frame.top() + frame.bottom() +
                         2 * static_cast<int>(std::ceil(view->document()->documentMargin())) +
                         view->horizontalScrollBar()->sizeHint().height());
  return view;
}

}  // namespace

// Builds the name the save dialog suggests. Control characters and those that are reserved in file
// names on Windows become underscores, one for one: if DisplayText leaves them as they are, artist
// "A/B" and album "C?" give "A_B - C_ DR.txt".
QString DrReportFileName(const std::string& artist, const std::string& album) {
  QString name = components::DisplayText(artist) + QStringLiteral(" - ") + components::DisplayText(album) +
                 QStringLiteral(" DR");
  for (QChar& c : name) {
    if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = '_';
  }
  // A leading dot would hide the file.
  if (name.startsWith('.')) name[0] = '_';
  return name + QStringLiteral(".txt");
}

// Hands the report's bytes on unchanged, with no decoding in between; a failure comes back in the
// result for the caller to report.
Result<void> SaveDrReport(const QString& path, const std::string& report) {
  return core::ReplaceFile(path.toStdString(), report, core::FileAccess::Exported);
}

DrReportPanel::DrReportPanel(std::string report, QString fileName, glass::GlassPaneConfigPtr gpc, QWidget* parent)
    : QWidget(parent) {
  auto* column = new layout::BoxLayout(Qt::Vertical, this);
  auto* none = new components::TextLabel(QStringLiteral("This album has no DR report."));
  none->SetWrap(components::TextLabel::Wrap::Word);
  m_none = none;
  // The button callbacks go through this guarded pointer, so they do nothing once the panel is
  // gone.
  const QPointer<DrReportPanel> self(this);
  m_toggle = components::NewAeroButtonWithIcon(QString::fromUtf8(kShowText), theme::ThemeIcon(this, theme::IconNameList),
                                              gpc, [self] {
                                                if (self) self->SetOpen(!self->IsOpen());
                                              });
  m_copy = components::NewAeroButtonWithIcon(QStringLiteral("Copy"), nullptr, gpc, [self] {
    if (self) self->Copy();
  });
  m_save = components::NewAeroButtonWithIcon(QStringLiteral("Save as…"),
                                            theme::ThemeIcon(this, theme::IconNameDocumentSave), gpc, [self] {
                                              if (self) self->SaveAs();
                                            });
  m_buttons = layout::NewHBox({m_toggle, m_copy, m_save});
  column->addWidget(m_none);
  column->addWidget(m_buttons);
  // Has to come last: SetReport shows and hides the note and the button row created above.
  SetReport(std::move(report), std::move(fileName));
}

void DrReportPanel::SetReport(std::string report, QString fileName) {
  // Closing comes before the new report is stored. SetOpen returns at once when m_report is empty,
  // so with an empty report stored first, an open panel's button would keep saying "Hide report".
  SetOpen(false);
  m_report = std::move(report);
  m_fileName = std::move(fileName);
  // The text is made again for the new report when it is next opened.
  delete m_text;
  m_text = nullptr;
  m_none->setVisible(m_report.empty());
  m_buttons->setVisible(!m_report.empty());
  updateGeometry();
}

// Before the first opening there is no text view, which counts as closed.
bool DrReportPanel::IsOpen() const { return m_text && m_text->isVisible(); }

void DrReportPanel::SetOpen(bool open) {
  if (m_report.empty() || open == IsOpen()) return;
  // Made on first opening: most albums are looked at without their report.
  if (!m_text) {
    m_text = reportView(m_report, this);
    // The layout appends the view below the buttons and makes it a child of the panel, which then
    // owns it.
    layout()->addWidget(m_text);
  }
  m_text->setVisible(open);
  m_toggle->SetText(QString::fromUtf8(open ? kHideText : kShowText));
  updateGeometry();
}

void DrReportPanel::Copy() {
  // Taken from m_report, not from the view, so a report too long to show in full is still copied
  // whole.
  QGuiApplication::clipboard()->setText(QString::fromUtf8(m_report.data(), static_cast<qsizetype>(m_report.size())));
  components::ShowToast(QStringLiteral("DR report copied"), window());
}

void DrReportPanel::SaveAs() {
  auto* dialog = new QFileDialog(window(), QStringLiteral("Save DR report"));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // open() below returns at once and nothing here keeps the dialog, so it deletes itself when
  // closed.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setNameFilters({QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")});
  // Added when the user types a name without an extension.
  dialog->setDefaultSuffix(QStringLiteral("txt"));
  dialog->setDirectory(QDir::homePath());
  dialog->selectFile(m_fileName);
  const QPointer<DrReportPanel> self(this);
  // Cancelling the dialog does not emit fileSelected, so nothing is written and no toast appears.
  connect(dialog, &QFileDialog::fileSelected, this, [self](const QString& path) {
    if (self) self->saveTo(path);
  });
  dialog->open();
}

void DrReportPanel::saveTo(const QString& path) {
  const Result<void> saved = SaveDrReport(path, m_report);
  if (!saved) {
    // The cause goes to the log only; the toast just says that saving failed.
    core::Logf("WARN: DR report not saved to {}: {}", core::Escape(path.toStdString()), saved.error().text);
    components::ShowToast(QStringLiteral("Could not save the DR report"), window());
    return;
  }
  core::Logf("DrReport: saved to {}", core::Escape(path.toStdString()));
  components::ShowToast(QStringLiteral("DR report saved"), window());
}

}  // namespace mirolt::views
