#pragma once

#include "core/error.h"
#include "ui/glass_pane/config.h"

#include <QString>
#include <QWidget>

#include <string>

class QPlainTextEdit;

namespace mirolt::components {
class AeroButton;
class TextLabel;
}  // namespace mirolt::components

namespace mirolt::views {

// The most of a report the panel shows (a copy or a saved file has it all); a report is a few
// kilobytes, so only a damaged or hostile one reaches this.
inline constexpr qsizetype kDrReportShownChars = 256 * 1024;
// The most lines the opened report shows before it scrolls.
inline constexpr int kDrReportVisibleLines = 30;

// A file name for an album's report: "Artist - Album DR.txt", with the characters that are not
// allowed in file names (or would lead elsewhere, as "/" and "..") replaced by "_".
QString DrReportFileName(const std::string& artist, const std::string& album);

// Writes the report to `path` in one step: the old file, if any, stays whole until the new one is
// complete.
Result<void> SaveDrReport(const QString& path, const std::string& report);

// The DR meter's report of an album, for the "DR report" card: collapsed at first to a row of
// "Show report", "Copy" and "Save as…", and opened in a fixed-width font that keeps the report's
// columns. An album without a report says so instead.
class DrReportPanel : public QWidget {
  Q_OBJECT

 public:
  DrReportPanel(std::string report, QString fileName, glass::GlassPaneConfigPtr gpc, QWidget* parent = nullptr);

  // Shows another album's report (`fileName` is what Save as… proposes), closed.
  void SetReport(std::string report, QString fileName);

  bool IsOpen() const;
  void SetOpen(bool open);
  // Puts the whole report on the clipboard.
  void Copy();
  // Asks where to save the report and saves it there; says how it went in a toast.
  void SaveAs();

  // Null for an album without a report.
  components::AeroButton* ToggleButton() const { return m_report.empty() ? nullptr : m_toggle; }
  components::AeroButton* CopyButton() const { return m_report.empty() ? nullptr : m_copy; }
  components::AeroButton* SaveButton() const { return m_report.empty() ? nullptr : m_save; }
  // Null until the report is first opened.
  QPlainTextEdit* ReportText() const { return m_text; }

 private:
  void saveTo(const QString& path);

  std::string m_report;
  QString m_fileName;
  QWidget* m_none = nullptr;
  QWidget* m_buttons = nullptr;
  components::AeroButton* m_toggle = nullptr;
  components::AeroButton* m_copy = nullptr;
  components::AeroButton* m_save = nullptr;
  QPlainTextEdit* m_text = nullptr;
};

}  // namespace mirolt::views
