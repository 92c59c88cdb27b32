/*
 * Decodes configuration text in two passes over one list of known fields. The first pass walks
 * that list in order, and each entry's function reads its key through a TableReader, which fills
 * the Configuration and records the outcome in a shared DecodeReport. The second pass depends on
 * those records: for text that parsed, it takes in keys from the wrong table and names the unknown
 * ones; for text that did not, it scans the raw lines for three values. Both passes consult
 * ReadFields before filling a field, so a value already taken is not replaced.
 */
#include "config/toml_reader.h"

#include "config/appearance_fields.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace mirolt::config {
namespace {

// Up to this size, with either sign, integers convert to float without rounding; 16777217 would
// already become 16777216.
constexpr int64_t kLargestExactFloat32 = 16777215;          // 2^24 - 1
constexpr int64_t kLargestExactFloat64 = 9007199254740991;  // 2^53 - 1

// The size test comes first because std::equal reads as many bytes from b as a has. The casts
// matter too: std::tolower is undefined for the negative values a plain char can hold. Bytes are
// compared one by one, so multi-byte letters are not folded as a unit.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// An exact match wins even when another spelling comes earlier in the table. Without one, the
// first match in the table's own iteration order is taken. The result points into the table and
// lives no longer than it.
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
  // A null table stands for one that is absent, and the required fields read from it are then
  // noted as missing. The path is the table name used in reports; it is kept as a view, so its
  // text must outlive the reader.
  TableReader(const toml::table* table, std::string_view path, DecodeReport& report)
      : m_table(table), m_path(path), m_report(report) {}

  // The pattern of the typed readers: find() notes the field as read straight away, and a failed
  // type check takes that note back through mismatch(). The field is assigned last, so a failure
  // leaves its earlier value in place.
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
    // The range is checked in 64 bits before the cast: 4294967295 is accepted, while 4294967296 is
    // refused instead of wrapping to 0.
    if (value < 0 || value > std::numeric_limits<uint32_t>::max()) return outOfRange(key, value);
    field = static_cast<uint32_t>(value);
  }

  // A key that older files lack: its absence is no problem worth a line.
  void OptionalUnsigned32(std::string_view key, uint32_t& field) {
    // Looks with findEntry first, since find() and missing() would leave a trace in the report. A
    // key that is present goes through the usual checks, so a bad value is still reported.
    if (m_table && findEntry(*m_table, key)) Unsigned32(key, field);
  }

  // Keys of a table that older files lack: their absence is no problem worth a line.
  void OptionalText(std::string_view key, std::string& field) {
    if (m_table && findEntry(*m_table, key)) Text(key, field);
  }

  // Takes the list whole or not at all. An absent key leaves no trace, and an empty array replaces
  // the field with an empty list.
  void OptionalTextList(std::string_view key, std::vector<std::string>& field) {
    const toml::node* node = m_table ? findEntry(*m_table, key) : nullptr;
    if (!node) return;
    // The second lookup is there to note the field as read, because mismatch() below removes the
    // latest such note.
    node = find(key);
    const toml::array* array = node->as_array();
    if (!array) return mismatch(key, *node, "array");
    // Gathered apart from the field, so that ["a", 3] leaves it unchanged when the second item
    // turns out to be an integer.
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
    // Infinities and NaN pass through, as a float can hold them. A finite value such as 1e39 must
    // be stopped here, since converting it to float would be undefined.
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
  // Notes the field under the spelling the caller passes, not the file's, so that later searches
  // of the report by field name match. The note is provisional until the value has been checked.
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
      // Compared against both bounds rather than through an absolute value, which would overflow
      // for the smallest int64_t.
      if (value <= largestExactInteger && value >= -largestExactInteger) return static_cast<double>(value);
      outOfRange(key, value);
      return std::nullopt;
    }
    mismatch(key, *node, "float");
    return std::nullopt;
  }

  void missing(std::string_view key) { m_report.UnreadFields.push_back(fmt::format("{}.{}", m_path, key)); }

  // Turns the provisional note of find() into an unread field and an error. It drops the last
  // entry of ReadFields, so it may be called only after find() succeeded for this key, with
  // nothing else added in between.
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
  // An absent table is no error in itself; its required fields show up as unread one by one. An
  // entry such as Workspace = 3 adds one error here, and its required fields are listed as unread
  // as well.
  const toml::node* node = findEntry(root, name);
  if (!node) return nullptr;
  if (!node->is_table()) {
    report.FieldErrors.emplace_back(fmt::format("toml: {}: expected table, found {}", name, typeName(*node)));
    return nullptr;
  }
  return node->as_table();
}

}  // namespace

// Compares exactly, so callers must pass the name in the spelling of the known field, not in that
// of the file.
bool DecodeReport::WasRead(std::string_view field) const {
  return std::find(ReadFields.begin(), ReadFields.end(), field) != ReadFields.end();
}

namespace {

// One field the file may hold, and how it is read from a table.
struct KnownField {
  std::string table;
  std::string key;
  // Looks up its key in whichever table the reader was built on, which lets the second pass run it
  // on a table that is not the field's own.
  std::function<void(TableReader&, Configuration&)> read;
};

// Every field, in the order of the file.
std::vector<KnownField> knownFields() {
  // Fields of one table must stay next to each other, because DecodeToml looks a table up again
  // whenever the name changes. A field left out of this list is neither read nor recognised, and
  // its key would be listed as not understood.
  std::vector<KnownField> fields{
      {"Workspace", "FilePath", [](TableReader& r, Configuration& c) { r.Text("FilePath", c.Workspace.FilePath); }},
      {"Workspace", "Api", [](TableReader& r, Configuration& c) { r.Text("Api", c.Workspace.Api); }},
      {"Workspace", "CheckAppUpdates",
       [](TableReader& r, Configuration& c) { r.Boolean("CheckAppUpdates", c.Workspace.CheckAppUpdates); }},
      {"Workspace", "MaxDownloadMB",
       [](TableReader& r, Configuration& c) { r.OptionalUnsigned32("MaxDownloadMB", c.Workspace.MaxDownloadMB); }},
      {"Appearance", "ThemeVariant",
       [](TableReader& r, Configuration& c) { r.Text("ThemeVariant", c.Appearance.ThemeVariant); }},
      {"Appearance", "BackgroundImage",
       [](TableReader& r, Configuration& c) { r.Text("BackgroundImage", c.Appearance.BackgroundImage); }},
  };
  for (const AppearanceField& field : kAppearanceFields) {
    // The function keeps a reference to the array element, so kAppearanceFields must outlive the
    // returned list.
    fields.push_back({"Appearance", std::string(field.Key), [&field](TableReader& r, Configuration& c) {
                        // The variant holds a pointer to a member of the appearance settings; the
                        // member's type selects the Number overload and with it the range rules.
                        std::visit([&](auto member) { r.Number(field.Key, c.Appearance.*member); }, field.Field);
                      }});
  }
  fields.push_back({"Private", "UserID", [](TableReader& r, Configuration& c) { r.Text("UserID", c.Private.UserID); }});
  // The Browse fields use the optional readers because the writer leaves the whole table out while
  // its settings equal their defaults.
  fields.push_back({"Browse", "ArtistOrder",
                    [](TableReader& r, Configuration& c) { r.OptionalText("ArtistOrder", c.Browse.ArtistOrder); }});
  fields.push_back({"Browse", "AlbumOrder",
                    [](TableReader& r, Configuration& c) { r.OptionalText("AlbumOrder", c.Browse.AlbumOrder); }});
  fields.push_back({"Browse", "DRBands",
                    [](TableReader& r, Configuration& c) { r.OptionalTextList("DRBands", c.Browse.DRBands); }});
  fields.push_back({"Browse", "Sources",
                    [](TableReader& r, Configuration& c) { r.OptionalTextList("Sources", c.Browse.Sources); }});
  return fields;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The edit distance between `a` and `b` (insertions, deletions and substitutions), ignoring case.
size_t editDistance(std::string_view a, std::string_view b) {
  const std::string x = lower(a), y = lower(b);
  // One row of the distance table is enough. Before round i, row[j] is the distance from the first
  // i - 1 bytes of x to the first j bytes of y; the starting row is the cost of inserting j bytes.
  std::vector<size_t> row(y.size() + 1);
  for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= x.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= y.size(); ++j) {
      // Saves the previous round's value before it is overwritten, as the next column needs it as
      // its diagonal.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

// The known field a name not understood most likely meant: two edits or fewer away, letter case
// aside.
const KnownField* likelyMeant(const std::vector<KnownField>& fields, std::string_view name) {
  const KnownField* best = nullptr;
  // One more than the largest distance accepted. Workspace.FilPth is two insertions from
  // Workspace.FilePath and is matched; a third missing letter would give no suggestion. On a tie
  // the earlier field stays.
  size_t bestDistance = 3;
  for (const KnownField& field : fields) {
    const size_t distance = editDistance(name, field.table + "." + field.key);
    if (distance < bestDistance) {
      best = &field;
      bestDistance = distance;
    }
  }
  return best;
}

// Reads a key found under another table than its own into its field, when its own table did
// not give it; everything else the decoder does not know is named, with the field it most likely
// meant.
void readWhatIsMisplaced(const toml::table& root, const std::vector<KnownField>& fields, Configuration& config,
                         DecodeReport& report) {
  // Ignores letter case as findEntry does, so a key the first pass could match is not reported as
  // unknown.
  auto known = [&fields](std::string_view table, std::string_view key) {
    return std::any_of(fields.begin(), fields.end(), [&](const KnownField& f) {
      return equalsIgnoringCase(f.table, table) && equalsIgnoringCase(f.key, key);
    });
  };
  auto tableKnown = [&fields](std::string_view table) {
    return std::any_of(fields.begin(), fields.end(), [&](const KnownField& f) { return equalsIgnoringCase(f.table, table); });
  };
  for (auto&& [tableName, node] : root) {
    const std::string table(tableName.str());
    const toml::table* entries = node.as_table();
    if (!entries) {
      // A known name that holds no table was already reported by findTable. Others, such as a key
      // written above the first table header, are listed by name.
      if (!tableKnown(table)) report.NotUnderstood.push_back(table);
      continue;
    }
    for (auto&& [keyName, value] : *entries) {
      const std::string key(keyName.str());
      if (known(table, key)) continue;
      const std::string name = table + "." + key;
      // The same key under another table: read where it belongs, unless that table gave it.
      const auto home = std::find_if(fields.begin(), fields.end(), [&](const KnownField& f) {
        // A field also counts as not given when its own table held an unusable value. Once a stray
        // key has filled the field, a second stray of the same name fails this test and gets a
        // suggestion at most.
        return equalsIgnoringCase(f.key, key) && !report.WasRead(f.table + "." + f.key);
      });
      if (home != fields.end()) {
        // The first pass may have listed the field as unread. The entry goes before the new
        // attempt, which adds it again if this value is unusable too, so the field is not listed
        // twice.
        std::erase(report.UnreadFields, home->table + "." + home->key);
        // Reads from the table where the key was found but reports under the field's own table, so
        // the names in the report stay those of known fields.
        TableReader reader(entries, home->table, report);
        home->read(reader, config);
        report.NotUnderstood.push_back(name + ": read as " + home->table + "." + home->key);
        continue;
      }
      const KnownField* meant = likelyMeant(fields, name);
      report.NotUnderstood.push_back(meant ? name + ": did you mean " + meant->table + "." + meant->key + "?" : name);
    }
  }
}

// The value of `key = "…"` (or '…', or “…”) on one line of a document that does not parse.
std::optional<std::string> quotedValue(std::string_view line, std::string_view key) {
  const size_t start = line.find_first_not_of(" \t");
  // Only the start of the line is compared here. The check for an equals sign below rejects longer
  // keys: for Api, the line Api2 = "x" leaves "2 = ..." and fails.
  if (start == std::string_view::npos || !equalsIgnoringCase(line.substr(start, key.size()), key)) return std::nullopt;
  std::string_view rest = line.substr(start + key.size());
  const size_t equals = rest.find_first_not_of(" \t");
  if (equals == std::string_view::npos || rest[equals] != '=') return std::nullopt;
  rest = rest.substr(equals + 1);
  // When only blanks follow the equals sign, the search gives npos; the minimum then empties the
  // rest instead of cutting past its end.
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
  struct Quotes {
    std::string_view open, close;
  } const quotes[] = {{"\"", "\""}, {"'", "'"}, {"\xe2\x80\x9c", "\xe2\x80\x9d"}, {"\xe2\x80\x9d", "\xe2\x80\x9d"}};
  for (const Quotes& q : quotes) {
    if (!rest.starts_with(q.open)) continue;
    rest.remove_prefix(q.open.size());
    // The value ends at the first matching close, and the remainder of the line, such as a
    // comment, is ignored.
    const size_t close = rest.find(q.close);
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(rest.substr(0, close));
  }
  return std::nullopt;
}

// From a document that does not parse, the values that matter most (the key and where the
// collection comes from), found line by line under their table headers.
void salvage(std::string_view text, Configuration& config, DecodeReport& report) {
  struct Wanted {
    std::string_view table, key;
    std::string* field;
  } const wanted[] = {{"Private", "UserID", &config.Private.UserID},
                      {"Workspace", "FilePath", &config.Workspace.FilePath},
                      {"Workspace", "Api", &config.Workspace.Api}};
  // Empty until the first header, so keys above it match no wanted table.
  std::string table;
  size_t from = 0;
  // The bound includes the text's size, which gives a final empty line when the text ends in a
  // newline. The step to end + 1 then passes the size and ends the loop.
  while (from <= text.size()) {
    const size_t end = std::min(text.find('\n', from), text.size());
    std::string_view line = text.substr(from, end - from);
    from = end + 1;
    const size_t open = line.find_first_not_of(" \t");
    if (open != std::string_view::npos && line[open] == '[') {
      const size_t close = line.find(']', open);
      if (close != std::string_view::npos) table = std::string(line.substr(open + 1, close - open - 1));
      continue;
    }
    for (const Wanted& w : wanted) {
      const std::string name = std::string(w.table) + "." + std::string(w.key);
      // The first value found for a field wins, since it is then noted as read.
      if (!equalsIgnoringCase(table, w.table) || report.WasRead(name)) continue;
      if (std::optional<std::string> value = quotedValue(line, w.key)) {
        *w.field = std::move(*value);
        std::erase(report.UnreadFields, name);
        report.ReadFields.push_back(name);
        report.Recovered.push_back(name);
      }
    }
  }
}

}  // namespace

DecodeReport DecodeToml(std::string_view text, Configuration& config) {
  DecodeReport report;
  toml::table root;
  try {
    // When parsing throws, root stays an empty table, so the loop below still runs and leaves the
    // fields of config as they were.
    root = toml::parse(text);
  } catch (const toml::parse_error& error) {
    // Nothing of a broken document is trusted; the readers below then list every field unread.
    report.SyntaxError = Error(fmt::format("toml: line {}: {}", error.source().begin.line, error.description()));
  }

  // Must outlive the loop and the second pass: table and the reader's path are views into these
  // strings.
  const std::vector<KnownField> fields = knownFields();
  std::string_view table;
  std::optional<TableReader> reader;
  for (const KnownField& field : fields) {
    // The name starts out empty, so the first field always creates a reader before one is used.
    if (field.table != table) {
      table = field.table;
      reader.emplace(findTable(root, table, report), table, report);
    }
    field.read(*reader, config);
  }
  if (report.SyntaxError) {
    salvage(text, config, report);
  } else {
    readWhatIsMisplaced(root, fields, config, report);
  }
  return report;
}

}  // namespace mirolt::config
