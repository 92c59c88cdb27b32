#include "importer/bad_file.h"

#include "core/regular_file.h"
#include "importer/download_error.h"
#include "model/api/export_file.h"

#include <fmt/format.h>

#include <filesystem>
#include <string_view>

namespace mirolt::importer {
namespace {

// The reason after "<verb> <path>: " in the errors of core::RegularFile; the whole text when
// it does not start that way.
std::string reasonAfter(const std::string& text, std::string_view verb, const std::string& path) {
  const std::string lead = std::string(verb) + " " + path + ": ";
  return text.starts_with(lead) ? text.substr(lead.size()) : text;
}

// A file that could not be opened: missing, a folder, a pipe or device, or refused.
std::string unopened(const std::string& path, const std::string& name, const std::string& text) {
  std::error_code failed;
  const std::filesystem::file_status status = std::filesystem::status(path, failed);
  if (!std::filesystem::exists(status)) return fmt::format("{} was not found", name);
  if (std::filesystem::is_directory(status)) return fmt::format("{} is a folder, not a collection export", name);
  if (!std::filesystem::is_regular_file(status)) return fmt::format("{} is not an ordinary file", name);
  return fmt::format("{} cannot be opened: {}", name, reasonAfter(text, "open", path));
}

// A file whose last bytes are not the export's end marker: cut short when its own lengths say
// it goes on further, otherwise damaged.
std::string badEnd(const std::string& path, const std::string& name) {
  if (auto file = core::RegularFile::Open(path)) {
    if (std::optional<uint64_t> whole = api::AnnouncedExportSize(*file)) {
      return fmt::format("{} was cut short at {} of {}", name, ByteCountText(file->Size()), ByteCountText(*whole));
    }
  }
  return fmt::format("{} is damaged: it does not end as a collection export does", name);
}

}  // namespace

std::string BadFileText(const std::string& path, const Error& error) {
  std::string name = std::filesystem::path(path).filename().string();
  if (name.empty()) name = path;
  const std::string& text = error.text;
  if (text.starts_with("open ")) return unopened(path, name, text);
  if (text.starts_with("read ")) return fmt::format("{} could not be read: {}", name, reasonAfter(text, "read", path));
  if (text == kUnexpectedFailure) return fmt::format("{} could not be read: {}", name, text);
  if (text == "invalid prefix") return fmt::format("{} is not a collection export", name);
  if (text == "invalid suffix") return badEnd(path, name);
  if (text == "data too short") {
    std::error_code failed;
    const bool empty = std::filesystem::file_size(path, failed) == 0 && !failed;
    return empty ? fmt::format("{} is empty", name) : fmt::format("{} is too short to be a collection export", name);
  }
  // The value stream's own faults, the memory ceiling's "the file claims more albums than it
  // can hold" among them.
  return fmt::format("{} is damaged: {}", name, text);
}

}  // namespace mirolt::importer
