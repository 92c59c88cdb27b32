#pragma once

#include <QString>

#include <string_view>

namespace mirolt::components {

// A record's text (an artist, album or track name, a label) as the window draws it. Such text
// comes from the service as it was typed, and a line break, tab or other control character in
// it would break a one-line place (a sidebar row, a tile caption, a title, a table cell) or draw
// as an empty box. Each run of them shows as one blank, and none is kept at either end. Only the
// drawing changes: the record, and every lookup by its text, keep the text as it is.
QString DisplayText(const QString& text);
QString DisplayText(std::string_view utf8);

}  // namespace mirolt::components
