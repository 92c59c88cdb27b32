#include "csv/csv_writer.h"

namespace mirolt::csv {
namespace {

bool needsQuotes(std::string_view text) {
  if (text.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  // Spreadsheet programs trim unquoted spaces at the ends; quoted they stay part of the field.
  return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

}  // namespace

std::string Field(std::string_view text) {
  if (!needsQuotes(text)) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void AppendRecord(std::string& out, const std::vector<std::string>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += Field(fields[i]);
  }
  out += "\r\n";
}

}  // namespace mirolt::csv
