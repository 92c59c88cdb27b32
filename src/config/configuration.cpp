#include "config/configuration.h"

#include "assets/images.h"
#include "assets/jpeg_header.h"
#include "config/file_backup.h"
#include "config/path_limit.h"
#include "config/service.h"
#include "config/text_checks.h"
#include "config/toml_reader.h"
#include "config/toml_writer.h"
#include "core/file_replace.h"
#include "core/log.h"
#include "core/regular_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fmt/format.h>


namespace mirolt::config {
namespace {

constexpr const char* kDefaultBackgroundImage = "art";
constexpr std::string_view kPhotoExtension = ".jpg";

struct FileText {
  Result<std::string> text;
  bool missing = false;
};

// Reads a settings file: only a regular file (a pipe would block the start, a device never
// end), and never more than kMaxConfigFileBytes.
FileText readConfigFile(const std::string& path) {
  Result<std::string> text = core::ReadRegularFile(path, kMaxConfigFileBytes);
  // A dangling link counts as missing too: there is nothing to read or to keep.
  const bool missing = !text && !QFileInfo::exists(QFile::decodeName(path.c_str()));
  return {std::move(text), missing};
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

LoadResult Load(const std::string& fileLocation) {
  LoadResult result;
  Configuration& config = result.Config;
  std::vector<Error> problems;

  FileText file = readConfigFile(fileLocation);
  if (!file.text) {
    result.FileMissing = file.missing;
    problems.push_back(file.text.error());
    if (!file.missing) config.m_unusableFile = file.text.error();
  }
  // An unreadable file decodes as an empty document, which lists every field as unread.
  const DecodeReport read = DecodeToml(file.text.value_or(std::string()), config);
  if (read.SyntaxError) {
    problems.push_back(*read.SyntaxError);
    config.m_unusableFile = read.SyntaxError;
  }
  problems.insert(problems.end(), read.FieldErrors.begin(), read.FieldErrors.end());
  if (file.text && !read.SyntaxError) {
    if (auto valid = config.validate(); !valid) problems.push_back(valid.error());
  }
  if (!problems.empty()) result.Err = problems.front();

  // What went wrong comes first, then what was done about it.
  for (const Error& problem : problems) {
    if (result.FileMissing) {
      core::Logf("No configuration file found: {}\n", core::Escape(problem.text));
    } else {
      core::Logf("Error loading configuration: {}\n", core::Escape(problem.text));
    }
  }
  if (config.m_unusableFile && !IsRegularFile(fileLocation)) {
    core::Logf("Configuration: no value taken from {}, and settings are not saved there: it is not a regular file",
               core::Escape(fileLocation));
  } else if (config.m_unusableFile) {
    core::Logf("Configuration: no value taken from {}; the file stays as it is until the first save, "
               "which keeps a copy of it",
               core::Escape(fileLocation));
  }

  for (const std::string& line : read.NotUnderstood) {
    core::Logf("Configuration: not understood in {}: {}", core::Escape(fileLocation), core::Escape(line));
  }
  if (!read.Recovered.empty()) {
    core::Logf("Configuration: recovered {} from the unreadable file", joined(read.Recovered));
  }
  config.m_notUnderstood = read.NotUnderstood;
  config.m_recovered = read.Recovered;

  // The image comes first: the glass alpha defaults depend on whether it decoded.
  config.loadImage();
  config.applySetters(read);
  if (config.Workspace.Api.empty()) config.Workspace.Api = kDefaultApiBaseUrl;
  if (!result.FileMissing && !read.UnreadFields.empty()) {
    core::Logf("Configuration: defaults used for {}", joined(read.UnreadFields));
  }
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

namespace {

// The photograph as its decoder gives it; null when the bytes are no image.
QImage decodePhoto(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  assets::NameJpegFormat(reader, bytes);
  return reader.read();
}

// Whether the bytes begin as an image of some size: a look at the header only, a fraction of
// what decoding the pixels costs. The built-in photographs are JPEGs, whose header is read
// without an image plugin: loading the plugins is left to the worker that decodes the photograph
// while the window is built.
bool readsAsImage(const QByteArray& bytes) {
  if (assets::JpegFrameSize(bytes)) return true;
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  return reader.canRead() && !reader.size().isEmpty();
}

}  // namespace

QImage DecodeBackgroundImage(const std::string& name) {
  auto bytes = assets::Images.ReadFile(name + std::string(kPhotoExtension));
  return bytes ? decodePhoto(*bytes) : QImage();
}

void Configuration::loadImage() {
  std::string& name = Appearance.BackgroundImage;
  if (name.empty()) name = kDefaultBackgroundImage;
  auto bytes = assets::Images.ReadFile(name + std::string(kPhotoExtension));
  if (!bytes) {
    core::Logf("Error reading embedded background image {}: {}", core::Quote(name), core::Escape(bytes.error().text));
    return;
  }
  if (!readsAsImage(*bytes)) {
    core::Logf("Error decoding background image {}: {}", core::Quote(name), "image: unknown format");
    return;
  }
  m_hasBackgroundImage = true;
}

QImage Configuration::GetBackgroundImage() const {
  if (!m_hasBackgroundImage) return QImage();
  const QImage decoded = DecodeBackgroundImage(Appearance.BackgroundImage);
  return decoded.isNull() ? decoded : decoded.convertToFormat(QImage::Format_RGBA8888);
}

Result<SaveReport> Configuration::SaveToFile() {
  SaveReport report;
  const bool dropsSomething = m_unusableFile || !m_notUnderstood.empty();
  if (dropsSomething && m_keptCopy.empty()) {
    // The file may hold settings the user wants back (all of an unreadable file, or entries not
    // understood that a save would drop): it is replaced only once a copy exists.
    Result<std::string> copy = KeepCopyOf(m_configFileLocation);
    if (!copy) return std::unexpected(copy.error());
    m_keptCopy = *copy;
    if (!m_keptCopy.empty()) {
      core::Logf("Configuration: kept a copy of {} as {} before replacing it", core::Escape(m_configFileLocation),
                 core::Escape(m_keptCopy));
    }
  }

  // The key is a secret: a file holding it is made owner-only, whatever mode it had.
  const bool holdsKey = !Private.UserID.empty();
  const bool narrowing = holdsKey && OthersMayAccess(m_configFileLocation);
  if (auto replaced = core::ReplaceFile(m_configFileLocation, EncodeToml(*this),
                                        holdsKey ? core::FileAccess::OwnerOnly : core::FileAccess::KeepExisting);
      !replaced) {
    return std::unexpected(replaced.error());
  }
  if (narrowing) {
    core::Logf("Configuration: {} holds the collection key, so it is now readable by its owner only",
               core::Escape(m_configFileLocation));
  }
  if (dropsSomething) {
    report.KeptCopy = m_keptCopy;
    m_unusableFile.reset();
    m_notUnderstood.clear();
    m_recovered.clear();
  }
  return report;
}

}  // namespace mirolt::config
