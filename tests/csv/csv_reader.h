#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirolt::test {

using CsvRows = std::vector<std::vector<std::string>>;

// A strict reader of RFC 4180 documents, written apart from the writer so the two check each
// other: records end in CR LF, quoted fields double their quotes, and nothing else is accepted
// (a bare quote, a lone CR or LF outside quotes, text after a closing quote). Nothing when the
// document breaks a rule.
inline std::optional<CsvRows> ReadCsv(std::string_view text) {
  CsvRows rows;
  std::vector<std::string> row;
  std::string field;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r') {
        if (text[i] == '"' || text[i] == '\n') return std::nullopt;
        field += text[i++];
      }
    }
    row.push_back(std::move(field));
    field.clear();
    if (i < text.size() && text[i] == ',') {
      ++i;
      continue;
    }
    if (text.substr(i, 2) != "\r\n") return std::nullopt;
    i += 2;
    rows.push_back(std::move(row));
    row.clear();
  }
  if (!row.empty()) return std::nullopt;
  return rows;
}

}  // namespace mirolt::test
