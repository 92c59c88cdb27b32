/*
 * Parses TOML text and copies the values it knows into a Configuration. DecodeToml parses the
 * whole text first, then finds each table with findTable and reads its keys through a TableReader,
 * which checks type and range before it touches a field. A missing table or key is no error and
 * leaves the field as the caller set it. The first failure ends the decoding, so fields read
 * before it hold the file's values and later ones keep what they had. Nodes and tables are
 * borrowed from the parsed root, which must outlive the readers.
 */
#include "config/toml-reader.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace mirolt::config {
namespace {

// Up to these magnitudes every integer converts exactly. Beyond 2^24 a float starts to merge
// neighbours: 16777217 would become 16777216.
constexpr int64_t kLargestExactFloat32 = 16777215;          // 2^24 - 1
constexpr int64_t kLargestExactFloat64 = 9007199254740991;  // 2^53 - 1

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes must be compared first, because this form of std::equal reads as many characters of
  // `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// TOML keys are case-sensitive, but here "filepath" also finds FilePath. When both spellings are
// present, the exact one wins. The result points into `table`; null means no such key.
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

// Reads the keys of one table into fields; `path` names the table in error texts.
class TableReader {
 public:
  // `table` may be null for a table the file lacks; each read then succeeds without changing its
  // field. `path` is kept as a view, so its text must outlive the reader; the callers pass
  // literals.
  TableReader(const toml::table* table, std::string_view path) : m_table(table), m_path(path) {}

  Result<void> Text(std::string_view key, std::string& field) const {
    const toml::node* node = find(key);
    if (!node) return Ok();
    // Types are not converted: a number or boolean where text is wanted is reported, and the field
    // stays as it was.
    if (!node->is_string()) return mismatch(key, *node, "string");
    field = node->as_string()->get();
    return Ok();
  }

  Result<void> Boolean(std::string_view key, bool& field) const {
    const toml::node* node = find(key);
    if (!node) return Ok();
    if (!node->is_boolean()) return mismatch(key, *node, "boolean");
    field = node->as_boolean()->get();
    return Ok();
  }

  Result<void> Unsigned32(std::string_view key, uint32_t& field) const {
    const toml::node* node = find(key);
    if (!node) return Ok();
    if (!node->is_integer()) return mismatch(key, *node, "integer");
    int64_t value = node->as_integer()->get();
    // TOML integers are signed 64-bit, so the range is checked before narrowing; otherwise -1
    // would be stored as 4294967295.
    if (value < 0 || value > std::numeric_limits<uint32_t>::max()) return outOfRange(key, value);
    field = static_cast<uint32_t>(value);
    return Ok();
  }

  Result<void> Float32(std::string_view key, float& field) const {
    double value = 0;
    if (auto read = floating(key, kLargestExactFloat32, value); !read) return read;
    // A finite number such as 1e39 does not fit a float and is refused here. Infinity and NaN,
    // which TOML can spell out, are passed on as they are.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
      return Fail(fmt::format("toml: {}.{}: {} overflows a 32-bit float", m_path, key, value));
    }
    // The read above also succeeds for a missing key and leaves `value` at 0, so without this
    // second lookup an absent key would overwrite the field with 0.
    if (find(key)) field = static_cast<float>(value);
    return Ok();
  }

  Result<void> Float64(std::string_view key, double& field) const {
    double value = 0;
    if (auto read = floating(key, kLargestExactFloat64, value); !read) return read;
    if (find(key)) field = value;
    return Ok();
  }

 private:
  const toml::node* find(std::string_view key) const { return m_table ? findEntry(*m_table, key) : nullptr; }

  // Accepts an integer as well, so "Scale = 1" reads as 1.0, provided its magnitude is within the
  // caller's exact limit. Leaves `out` alone when the key is missing.
  Result<void> floating(std::string_view key, int64_t largestExactInteger, double& out) const {
    const toml::node* node = find(key);
    if (!node) return Ok();
    if (node->is_floating_point()) {
      out = node->as_floating_point()->get();
      return Ok();
    }
    if (node->is_integer()) {
      int64_t value = node->as_integer()->get();
      if (value > largestExactInteger || value < -largestExactInteger) return outOfRange(key, value);
      out = static_cast<double>(value);
      return Ok();
    }
    return mismatch(key, *node, "float");
  }

  // Names the type found but not the value, so a UserID of the wrong type does not show up in the
  // error text.
  std::unexpected<Error> mismatch(std::string_view key, const toml::node& node, std::string_view wanted) const {
    return Fail(fmt::format("toml: {}.{}: expected {}, found {}", m_path, key, wanted, typeName(node)));
  }

  std::unexpected<Error> outOfRange(std::string_view key, int64_t value) const {
    return Fail(fmt::format("toml: {}.{}: integer {} out of range", m_path, key, value));
  }

  const toml::table* m_table;
  std::string_view m_path;
};

// Tells three cases apart: a pointer into `root` for a table, a successful null when the name is
// absent, and an error when the name holds something else, as "Private = 3" does.
Result<const toml::table*> findTable(const toml::table& root, std::string_view name) {
  const toml::node* node = findEntry(root, name);
  if (!node) return nullptr;
  if (!node->is_table()) return Fail(fmt::format("toml: {}: expected table, found {}", name, typeName(*node)));
  return node->as_table();
}

}  // namespace

Result<void> DecodeToml(std::string_view text, Configuration& config) {
  toml::table root;
  try {
    // Nothing has been written to `config` yet, so a syntax error leaves it untouched.
    root = toml::parse(text);
  } catch (const toml::parse_error& error) {
    return Fail(fmt::format("toml: line {}: {}", error.source().begin.line, error.description()));
  }

  auto workspace = findTable(root, "Workspace");
  // The error is wrapped again because a result holding a table pointer cannot be returned as one
  // holding nothing.
  if (!workspace) return std::unexpected(workspace.error());
  TableReader w(*workspace, "Workspace");
  WorkspaceSettings& ws = config.Workspace;
  if (auto r = w.Text("FilePath", ws.FilePath); !r) return r;
  if (auto r = w.Text("Api", ws.Api); !r) return r;
  if (auto r = w.Boolean("CheckAppUpdates", ws.CheckAppUpdates); !r) return r;

  auto appearance = findTable(root, "Appearance");
  if (!appearance) return std::unexpected(appearance.error());
  TableReader a(*appearance, "Appearance");
  AppearanceSettings& as = config.Appearance;
  if (auto r = a.Text("ThemeVariant", as.ThemeVariant); !r) return r;
  if (auto r = a.Text("BackgroundImage", as.BackgroundImage); !r) return r;
  // The one field of type double, so it has its own reader with the wider integer limit and no
  // overflow check.
  if (auto r = a.Float64("BackgroundImageAlpha", as.BackgroundImageAlpha); !r) return r;
  if (auto r = a.Unsigned32("AeroBlur", as.AeroBlur); !r) return r;
  if (auto r = a.Float32("AeroAlpha", as.AeroAlpha); !r) return r;
  if (auto r = a.Float32("CornerRadius", as.CornerRadius); !r) return r;
  if (auto r = a.Float32("ButtonAlpha", as.ButtonAlpha); !r) return r;
  if (auto r = a.Float32("ButtonHoverAlpha", as.ButtonHoverAlpha); !r) return r;
  if (auto r = a.Float32("ButtonPressedAlpha", as.ButtonPressedAlpha); !r) return r;
  if (auto r = a.Float32("Scale", as.Scale); !r) return r;

  auto privateTable = findTable(root, "Private");
  if (!privateTable) return std::unexpected(privateTable.error());
  TableReader p(*privateTable, "Private");
  // Read last, so UserID is filled only when everything before it decoded without an error.
  return p.Text("UserID", config.Private.UserID);
}

}  // namespace mirolt::config
