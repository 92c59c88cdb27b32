#include "ui/views/background_name.h"

#include <QStringList>

namespace mirolt::views {

QString BackgroundDisplayName(const std::string& name) {
  // Names whose file spelling is not the word.
  if (name == "forrest") return QStringLiteral("Forest");
  if (name == "cds") return QStringLiteral("CDs");
  QStringList words = QString::fromStdString(name).split(QLatin1Char('-'), Qt::SkipEmptyParts);
  for (QString& word : words) word[0] = word[0].toUpper();
  return words.join(QLatin1Char(' '));
}

}  // namespace mirolt::views
