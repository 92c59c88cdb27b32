#include "importer/binary-importer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/log.h"
#include "model/api/export-file.h"

namespace mirolt::importer {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

Result<std::vector<uint8_t>> readWholeFile(const std::string& fileName) {
  auto failure = [&] { return Fail("open " + fileName + ": " + std::strerror(errno)); };
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
  if (!file) return failure();
  std::vector<uint8_t> bytes;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) {
    if (long size = std::ftell(file.get()); size > 0) bytes.reserve(static_cast<size_t>(size));
    std::rewind(file.get());
  }
  // Read in blocks rather than trusting the size: the file may change or not be seekable.
  uint8_t block[1 << 16];
  while (size_t got = std::fread(block, 1, sizeof block, file.get())) {
    bytes.insert(bytes.end(), block, block + got);
  }
  if (std::ferror(file.get())) return Fail("read " + fileName + ": " + std::strerror(errno));
  return bytes;
}

}  // namespace

Result<api::AlbumList> Decode(const std::string& fileName) {
  auto bytes = readWholeFile(fileName);
  if (!bytes) {
    core::Logf("Error reading file: {}", bytes.error().text);
    return std::unexpected(bytes.error());
  }
  auto list = api::ImportToAlbumList(*bytes);
  if (!list) core::Logf("Error decoding file: {}", list.error().text);
  return list;
}

}  // namespace mirolt::importer
