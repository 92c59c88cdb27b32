#pragma once

#include <QString>

#include <string_view>
#include <vector>

namespace mirolt::views {

// One credit row of the about page: the built-in backgrounds one author took, named as the
// settings name them ("Forest, New York", each name's words held together by no-break spaces),
// and that author's credit.
struct CreditRow {
  QString Label;
  QString Credit;
};

// The rows for a credits document: its table of pictures (rows whose first cell names a
// ".jpg" file, then the source wallpaper with its package in brackets, the author and the
// licence) grouped by author, in the order authors first appear. Every other line is ignored.
std::vector<CreditRow> CreditRowsFromMarkdown(std::string_view markdown);

// The rows for the credits shipped beside the built-in backgrounds; empty, with a log line,
// when the file cannot be read.
std::vector<CreditRow> BackgroundCredits();

}  // namespace mirolt::views
