#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mirolt::csv {

// Appends one record to `out` in the form of RFC 4180: fields separated by commas, a field that
// holds a comma, a double quote, a line break or leading or trailing spaces is put in double
// quotes with its quotes doubled, and the record ends in CR LF. Text is copied byte for byte, so
// UTF-8 stays UTF-8.
void AppendRecord(std::string& out, const std::vector<std::string>& fields);

// The field as it stands in a record (quoted only where needed).
std::string Field(std::string_view text);

}  // namespace mirolt::csv
