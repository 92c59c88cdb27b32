// mrlt: inspect, pack and make collection export files.
//
//   mrlt dump FILE [--no-art]   the collection as JSON on standard output
//   mrlt pack JSON OUT          the export file of such a JSON document
//   mrlt stat FILE              numbers of albums, artists and tracks, and the time reading and
//                               decoding took
//   mrlt sample OUT [--artists N] [--albums M] [--seed S] [--cover-size PX]
//   mrlt csv FILE [--tracks]    the albums (with --tracks one row per track) as CSV on
//                               standard output
//
// Errors go to standard error with exit status 1.
#include <chrono>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "core/file_sink.h"
#include "core/regular_file.h"
#include "csv/album_csv.h"
#include "model/api/export_file.h"
#include "tools/mrlt/collection-json.h"
#include "tools/mrlt/sample-collection.h"

namespace mirolt::tools {
namespace {

constexpr const char* kUsage =
    "usage: mrlt dump FILE [--no-art]\n"
    "       mrlt pack JSON OUT\n"
    "       mrlt stat FILE\n"
    "       mrlt sample OUT [--artists N] [--albums M] [--seed S] [--cover-size PX]\n"
    "       mrlt csv FILE [--tracks]\n";

// Reads a file the way the viewer reads export files: only a regular file, through buffers of
// our own, with a clear error when it changes meanwhile.
std::string readFile(const std::string& path) {
  auto text = core::ReadRegularFile(path, core::RegularFile::kNoLimit);
  if (!text) throw ToolError(text.error().text);
  return std::move(*text);
}

void writeFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw ToolError("cannot write " + path);
}

struct Decoded {
  api::AlbumList list;
  uint64_t fileBytes = 0;
  std::chrono::duration<double, std::milli> took{};
};

// Decodes an export file exactly as the viewer does.
Decoded decodeFile(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  auto file = core::RegularFile::Open(path);
  if (!file) throw ToolError(file.error().text);
  auto list = api::ImportToAlbumList(*file);
  if (!list) throw ToolError(file->ReadFailed() ? list.error().text : path + ": " + list.error().text);
  return {std::move(*list), file->Size(), std::chrono::steady_clock::now() - start};
}

std::vector<uint8_t> encode(const api::AlbumList& list) {
  auto bytes = list.ExportAsBinary();
  if (!bytes) throw ToolError("cannot encode the collection: " + bytes.error().text);
  return std::move(*bytes);
}

void dump(std::span<const std::string> args) {
  if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--no-art")) {
    throw ToolError(kUsage);
  }
  const auto art = args.size() == 2 ? ArtOutput::LengthOnly : ArtOutput::Full;
  // Texts are taken from files as they are; bytes that are not UTF-8 become U+FFFD in JSON.
  std::cout << CollectionToJson(decodeFile(args[0]).list, art)
                   .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << '\n';
}

void pack(std::span<const std::string> args) {
  if (args.size() != 2) throw ToolError(kUsage);
  const auto json = ParseCollectionJson(readFile(args[0]));
  if (!json) throw ToolError(args[0] + ": not a JSON document");
  writeFile(args[1], encode(CollectionFromJson(*json)));
}

void stat(std::span<const std::string> args) {
  if (args.size() != 1) throw ToolError(kUsage);
  // Left to the system at exit on purpose: freeing a large collection record by record takes
  // longer than the operating system needs to take the whole process's memory back.
  const Decoded& decoded = *new Decoded(decodeFile(args[0]));
  std::unordered_set<std::string_view> artists;
  artists.reserve(decoded.list.Albums.size());
  size_t tracks = 0;
  for (const auto& album : decoded.list.Albums) {
    artists.insert(album->Artist);
    tracks += album->Tracks.size();
  }
  fmt::print("albums: {}\nartists: {}\ntracks: {}\ndecoding took: {:.3f} ms ({:.1f} MB/s)\n",
             decoded.list.Albums.size(), artists.size(), tracks, decoded.took.count(),
             static_cast<double>(decoded.fileBytes) / 1e6 / (decoded.took.count() / 1e3));
}

template <typename Int>
Int number(const std::string& option, const std::string& text, Int low, Int high) {
  Int value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw ToolError(fmt::format("{} needs a whole number from {} to {}", option, low, high));
  }
  return value;
}

void sample(std::span<const std::string> args) {
  if (args.empty() || args[0].starts_with("--")) throw ToolError(kUsage);
  SampleOptions options;
  for (size_t i = 1; i < args.size(); i += 2) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) throw ToolError(option + " needs a value");
    const std::string& value = args[i + 1];
    if (option == "--artists") options.artists = number(option, value, 1, 1000000);
    else if (option == "--albums") options.albums = number(option, value, 0, 10000000);
    else if (option == "--seed") options.seed = number<uint64_t>(option, value, 0, UINT64_MAX);
    else if (option == "--cover-size") options.coverSize = number(option, value, 0, 4096);
    else throw ToolError("unknown option " + option + "\n" + kUsage);
  }
  auto file = core::FileSink::Create(args[0]);
  if (!file) throw ToolError(file.error().text);
  if (auto written = WriteSampleFile(*file, options); !written) throw ToolError(written.error().text);
  if (auto closed = file->Close(); !closed) throw ToolError(closed.error().text);
}

void writeCsv(std::span<const std::string> args) {
  if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--tracks")) {
    throw ToolError(kUsage);
  }
  const auto rows = args.size() == 2 ? csv::TrackRows::Yes : csv::TrackRows::No;
  const std::string document = csv::AlbumsCsv(decodeFile(args[0]).list.Albums, rows);
  std::cout.write(document.data(), static_cast<std::streamsize>(document.size()));
  std::cout.flush();
  if (!std::cout) throw ToolError("cannot write the CSV to standard output");
}

int run(std::span<const std::string> args) {
  try {
    if (args.empty()) throw ToolError(kUsage);
    const std::string& command = args[0];
    const auto rest = args.subspan(1);
    if (command == "dump") dump(rest);
    else if (command == "pack") pack(rest);
    else if (command == "stat") stat(rest);
    else if (command == "sample") sample(rest);
    else if (command == "csv") writeCsv(rest);
    else throw ToolError("unknown command " + command + "\n" + kUsage);
    return 0;
  } catch (const ToolError& error) {
    std::string text = error.what();
    if (!text.ends_with('\n')) text += '\n';
    std::cerr << (text.starts_with("usage:") ? text : "mrlt: " + text);
  } catch (const std::exception& error) {
    std::cerr << "mrlt: " << error.what() << '\n';
  }
  return 1;
}

}  // namespace
}  // namespace mirolt::tools

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return mirolt::tools::run(args);
}
