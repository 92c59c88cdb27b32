#include "config/configuration.h"

#include "assets/images.h"
#include "config/file-replace.h"
#include "config/path-limit.h"
#include "config/service.h"
#include "config/text-checks.h"
#include "config/toml-reader.h"
#include "config/toml-writer.h"
#include "core/log.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace mirolt::config {
namespace {

constexpr const char* kDefaultBackgroundImage = "art";
constexpr std::string_view kPhotoExtension = ".jpg";

std::string systemErrorText(int code) {
  std::string text = std::strerror(code);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

struct FileText {
  Result<std::string> text;
  bool missing = false;
};

FileText readWholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    int code = errno;
    return {Fail("open " + path + ": " + systemErrorText(code)), code == ENOENT};
  }
  std::string text;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  const int code = errno;
  std::fclose(file);
  if (failed) return {Fail("read " + path + ": " + systemErrorText(code)), false};
  return {std::move(text), false};
}

}  // namespace

LoadResult Load(const std::string& fileLocation) {
  LoadResult result;
  Configuration& config = result.Config;

  FileText file = readWholeFile(fileLocation);
  if (!file.text) {
    result.Err = file.text.error();
    result.FileMissing = file.missing;
  } else if (auto decoded = DecodeToml(*file.text, config); !decoded) {
    result.Err = decoded.error();
  } else if (auto valid = config.validate(); !valid) {
    result.Err = valid.error();
  }

  // The image comes first: the glass alpha defaults depend on whether it decoded.
  config.loadImage();
  config.applySetters();
  if (config.Workspace.Api.empty()) config.Workspace.Api = kDefaultApiBaseUrl;
  config.m_configFileLocation = fileLocation;
  return result;
}

Result<void> Configuration::validate() const {
  if (auto length = validatePathLength(Workspace.FilePath); !length) return length;
  if (!Workspace.Api.empty() && !ParsesAsURL(Workspace.Api)) return Fail("invalid api url");
  const std::string& name = Appearance.BackgroundImage;
  if (!name.empty() && !assets::Images.ReadFile(name + std::string(kPhotoExtension))) {
    return Fail("unknown background image: " + name);
  }
  return Ok();
}

void Configuration::loadImage() {
  std::string& name = Appearance.BackgroundImage;
  if (name.empty()) name = kDefaultBackgroundImage;
  auto bytes = assets::Images.ReadFile(name + std::string(kPhotoExtension));
  if (!bytes) {
    core::Logf("Error reading embedded background image {}: {}", core::Quote(name), bytes.error().text);
    return;
  }
  QImage decoded = QImage::fromData(*bytes);
  if (decoded.isNull()) {
    core::Logf("Error decoding background image {}: {}", core::Quote(name), "image: unknown format");
    return;
  }
  m_backgroundImage = decoded.convertToFormat(QImage::Format_RGBA8888);
}

QImage Configuration::GetBackgroundImage() const {
  if (m_backgroundImage) return *m_backgroundImage;
  return QImage();
}

Result<void> Configuration::SaveToFile() const { return ReplaceFile(m_configFileLocation, EncodeToml(*this)); }

}  // namespace mirolt::config
