/*
 * Turns a Configuration into TOML text by appending to one string. EncodeToml fixes the order of
 * tables and keys, while DocumentWriter formats each line and passes values through the helper for
 * their type. Lines belong to the latest table header, so Table must come before the keys meant
 * for it, and Finish comes last because it gives the text away.
 */
#include "config/toml_writer.h"

#include "config/appearance_fields.h"
#include "config/float_text.h"

#include <fmt/format.h>

namespace mirolt::config {
namespace {

constexpr std::string_view kIndent = "  ";

// Quotes and backslashes are escaped, so C:\new is written as "C:\\new" and does not read back
// with a line break in it.
std::string basicString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          out += fmt::format("\\u{:04X}", static_cast<unsigned>(static_cast<unsigned char>(c)));
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

class DocumentWriter {
 public:
  void Table(std::string_view name) {
    if (!m_text.empty()) m_text += '\n';
    m_text += fmt::format("[{}]\n", name);
  }
  // The value is written as it stands, so it must already be valid TOML.
  void Key(std::string_view key, std::string_view value) { m_text += fmt::format("{}{} = {}\n", kIndent, key, value); }
  void Text(std::string_view key, std::string_view value) { Key(key, basicString(value)); }
  void Boolean(std::string_view key, bool value) { Key(key, value ? "true" : "false"); }
  void Integer(std::string_view key, uint32_t value) { Key(key, std::to_string(value)); }
  // A whole number as an integer, a float in the shortest text that reads back the same.
  void Number(std::string_view key, uint32_t value) { Integer(key, value); }
  void Number(std::string_view key, float value) { Key(key, TomlFloatText(value)); }
  void Number(std::string_view key, double value) { Key(key, TomlFloatText(value)); }
  void TextList(std::string_view key, const std::vector<std::string>& values) {
    std::string list = "[";
    // A size above 1 means an item follows the opening bracket, even an empty string, which adds
    // its two quotes. No values give [].
    for (const std::string& value : values) list += (list.size() > 1 ? ", " : "") + basicString(value);
    Key(key, list + "]");
  }
  std::string Finish() { return std::move(m_text); }

 private:
  std::string m_text;
};

}  // namespace

std::string EncodeToml(const Configuration& config) {
  DocumentWriter doc;
  const WorkspaceSettings& ws = config.Workspace;
  doc.Table("Workspace");
  doc.Text("FilePath", ws.FilePath);
  doc.Text("Api", ws.Api);
  doc.Boolean("CheckAppUpdates", ws.CheckAppUpdates);
  // Written only when changed, so files of those who never touch it keep their bytes.
  if (ws.MaxDownloadMB != kMaxDownloadMBDefault) doc.Integer("MaxDownloadMB", ws.MaxDownloadMB);

  const AppearanceSettings& as = config.Appearance;
  doc.Table("Appearance");
  doc.Text("ThemeVariant", as.ThemeVariant);
  doc.Text("BackgroundImage", as.BackgroundImage);
  // The reader walks this same array, so an entry added to it is both written and read.
  for (const AppearanceField& field : kAppearanceFields) {
    std::visit([&](auto member) { doc.Number(field.Key, as.*member); }, field.Field);
  }

  doc.Table("Private");
  doc.Text("UserID", config.Private.UserID);

  // One changed choice writes all four keys, including those still at their defaults.
  if (const BrowseSettings& bs = config.Browse; bs != BrowseSettings{}) {
    doc.Table("Browse");
    doc.Text("ArtistOrder", bs.ArtistOrder);
    doc.Text("AlbumOrder", bs.AlbumOrder);
    doc.TextList("DRBands", bs.DRBands);
    doc.TextList("Sources", bs.Sources);
  }
  return doc.Finish();
}

}  // namespace mirolt::config
