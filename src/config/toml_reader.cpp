#include "config/toml_reader.h"

#include "config/appearance_fields.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace mirolt::config {
namespace {

constexpr int64_t kLargestExactFloat32 = 16777215;          // 2^24 - 1
constexpr int64_t kLargestExactFloat64 = 9007199254740991;  // 2^53 - 1

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const toml::node* findEntry(const toml::table& table, std::string_view name) {
  if (const toml::node* exact = table.get(name)) return exact;
  for (auto&& [key, node] : table) {
    if (equalsIgnoringCase(key.str(), name)) return &node;
  }
  return nullptr;
}

std::string_view typeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table: return "table";
    case toml::node_type::array: return "array";
    case toml::node_type::string: return "string";
    case toml::node_type::integer: return "integer";
    case toml::node_type::floating_point: return "float";
    case toml::node_type::boolean: return "boolean";
    case toml::node_type::date: return "date";
    case toml::node_type::time: return "time";
    case toml::node_type::date_time: return "date-time";
    default: return "nothing";
  }
}

// Reads the keys of one table into fields, noting in `report` each field that took a value and
// each key whose value cannot be used; such a field keeps its value and the others go on.
class TableReader {
 public:
  TableReader(const toml::table* table, std::string_view path, DecodeReport& report)
      : m_table(table), m_path(path), m_report(report) {}

  void Text(std::string_view key, std::string& field) {
    const toml::node* node = find(key);
    if (!node) return missing(key);
    if (!node->is_string()) return mismatch(key, *node, "string");
    field = node->as_string()->get();
  }

  void Boolean(std::string_view key, bool& field) {
    const toml::node* node = find(key);
    if (!node) return missing(key);
    if (!node->is_boolean()) return mismatch(key, *node, "boolean");
    field = node->as_boolean()->get();
  }

  void Unsigned32(std::string_view key, uint32_t& field) {
    const toml::node* node = find(key);
    if (!node) return missing(key);
    if (!node->is_integer()) return mismatch(key, *node, "integer");
    int64_t value = node->as_integer()->get();
    if (value < 0 || value > std::numeric_limits<uint32_t>::max()) return outOfRange(key, value);
    field = static_cast<uint32_t>(value);
  }

  // A key that older files lack: its absence is no problem worth a line.
  void OptionalUnsigned32(std::string_view key, uint32_t& field) {
    if (m_table && findEntry(*m_table, key)) Unsigned32(key, field);
  }

  // Keys of a table that older files lack: their absence is no problem worth a line.
  void OptionalText(std::string_view key, std::string& field) {
    if (m_table && findEntry(*m_table, key)) Text(key, field);
  }

  void OptionalTextList(std::string_view key, std::vector<std::string>& field) {
    const toml::node* node = m_table ? findEntry(*m_table, key) : nullptr;
    if (!node) return;
    node = find(key);
    const toml::array* array = node->as_array();
    if (!array) return mismatch(key, *node, "array");
    std::vector<std::string> values;
    for (const toml::node& item : *array) {
      if (!item.is_string()) return mismatch(key, item, "array of strings");
      values.push_back(item.as_string()->get());
    }
    field = std::move(values);
  }

  void Float32(std::string_view key, float& field) {
    std::optional<double> value = floating(key, kLargestExactFloat32);
    if (!value) return;
    if (std::isfinite(*value) && std::fabs(*value) > std::numeric_limits<float>::max()) {
      return unusable(key, fmt::format("toml: {}.{}: {} overflows a 32-bit float", m_path, key, *value));
    }
    field = static_cast<float>(*value);
  }

  void Float64(std::string_view key, double& field) {
    if (std::optional<double> value = floating(key, kLargestExactFloat64)) field = *value;
  }

  // The reader that fits the field's type.
  void Number(std::string_view key, uint32_t& field) { Unsigned32(key, field); }
  void Number(std::string_view key, float& field) { Float32(key, field); }
  void Number(std::string_view key, double& field) { Float64(key, field); }

 private:
  const toml::node* find(std::string_view key) {
    const toml::node* node = m_table ? findEntry(*m_table, key) : nullptr;
    if (node) m_report.ReadFields.push_back(fmt::format("{}.{}", m_path, key));
    return node;
  }

  // The key's value as a float, or nothing when it is absent or unusable.
  std::optional<double> floating(std::string_view key, int64_t largestExactInteger) {
    const toml::node* node = find(key);
    if (!node) {
      missing(key);
      return std::nullopt;
    }
    if (node->is_floating_point()) return node->as_floating_point()->get();
    if (node->is_integer()) {
      int64_t value = node->as_integer()->get();
      if (value <= largestExactInteger && value >= -largestExactInteger) return static_cast<double>(value);
      outOfRange(key, value);
      return std::nullopt;
    }
    mismatch(key, *node, "float");
    return std::nullopt;
  }

  void missing(std::string_view key) { m_report.UnreadFields.push_back(fmt::format("{}.{}", m_path, key)); }

  void unusable(std::string_view key, std::string problem) {
    // find() counted it as read; it was not.
    m_report.ReadFields.pop_back();
    missing(key);
    m_report.FieldErrors.emplace_back(std::move(problem));
  }

  void mismatch(std::string_view key, const toml::node& node, std::string_view wanted) {
    unusable(key, fmt::format("toml: {}.{}: expected {}, found {}", m_path, key, wanted, typeName(node)));
  }

  void outOfRange(std::string_view key, int64_t value) {
    unusable(key, fmt::format("toml: {}.{}: integer {} out of range", m_path, key, value));
  }

  const toml::table* m_table;
  std::string_view m_path;
  DecodeReport& m_report;
};

// The table named `name`, or null when it is absent or not a table (which is reported).
const toml::table* findTable(const toml::table& root, std::string_view name, DecodeReport& report) {
  const toml::node* node = findEntry(root, name);
  if (!node) return nullptr;
  if (!node->is_table()) {
    report.FieldErrors.emplace_back(fmt::format("toml: {}: expected table, found {}", name, typeName(*node)));
    return nullptr;
  }
  return node->as_table();
}

}  // namespace

bool DecodeReport::WasRead(std::string_view field) const {
  return std::find(ReadFields.begin(), ReadFields.end(), field) != ReadFields.end();
}

DecodeReport DecodeToml(std::string_view text, Configuration& config) {
  DecodeReport report;
  toml::table root;
  try {
    root = toml::parse(text);
  } catch (const toml::parse_error& error) {
    // Nothing of a broken document is trusted; the readers below then list every field unread.
    report.SyntaxError = Error(fmt::format("toml: line {}: {}", error.source().begin.line, error.description()));
  }

  TableReader w(findTable(root, "Workspace", report), "Workspace", report);
  WorkspaceSettings& ws = config.Workspace;
  w.Text("FilePath", ws.FilePath);
  w.Text("Api", ws.Api);
  w.Boolean("CheckAppUpdates", ws.CheckAppUpdates);
  w.OptionalUnsigned32("MaxDownloadMB", ws.MaxDownloadMB);

  TableReader a(findTable(root, "Appearance", report), "Appearance", report);
  AppearanceSettings& as = config.Appearance;
  a.Text("ThemeVariant", as.ThemeVariant);
  a.Text("BackgroundImage", as.BackgroundImage);
  for (const AppearanceField& field : kAppearanceFields) {
    std::visit([&](auto member) { a.Number(field.Key, as.*member); }, field.Field);
  }

  TableReader p(findTable(root, "Private", report), "Private", report);
  p.Text("UserID", config.Private.UserID);

  TableReader b(findTable(root, "Browse", report), "Browse", report);
  BrowseSettings& bs = config.Browse;
  b.OptionalText("ArtistOrder", bs.ArtistOrder);
  b.OptionalText("AlbumOrder", bs.AlbumOrder);
  b.OptionalTextList("DRBands", bs.DRBands);
  b.OptionalTextList("Sources", bs.Sources);
  return report;
}

}  // namespace mirolt::config
