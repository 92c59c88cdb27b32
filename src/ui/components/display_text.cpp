#include "ui/components/display_text.h"

#include <algorithm>

namespace mirolt::components {
namespace {

// Control characters (C0, DEL, C1, tabs and line breaks among them) and the Unicode line and
// paragraph separators. Format characters such as the joiners inside emoji are not among them.
bool breaksTheLine(QChar c) {
  switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString DisplayText(const QString& text) {
  if (std::none_of(text.begin(), text.end(), breaksTheLine)) return text;
  QString shown;
  shown.reserve(text.size());
  bool pendingBlank = false;
  for (QChar c : text) {
    if (breaksTheLine(c)) {
      pendingBlank = !shown.isEmpty();
      continue;
    }
    if (pendingBlank) shown.append(u' ');
    pendingBlank = false;
    shown.append(c);
  }
  return shown;
}

QString DisplayText(std::string_view utf8) {
  return DisplayText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace mirolt::components
