// mrlt: inspect, pack and make collection export files.
//
//   mrlt dump FILE [--no-art]   the collection as JSON on standard output
//   mrlt pack JSON OUT          the export file of such a JSON document
//   mrlt stat FILE              numbers of albums, artists and tracks, and the decoding time
//   mrlt sample OUT [--artists N] [--albums M] [--seed S] [--cover-size PX]
//
// Errors go to standard error with exit status 1.
#include <chrono>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "model/api/export-file.h"
#include "tools/mrlt/collection-json.h"
#include "tools/mrlt/sample-collection.h"

namespace mirolt::tools {
namespace {

constexpr const char* kUsage =
    "usage: mrlt dump FILE [--no-art]\n"
    "       mrlt pack JSON OUT\n"
    "       mrlt stat FILE\n"
    "       mrlt sample OUT [--artists N] [--albums M] [--seed S] [--cover-size PX]\n";

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ToolError("cannot open " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw ToolError("cannot read " + path);
  return bytes;
}

void writeFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw ToolError("cannot write " + path);
}

api::AlbumList decodeFile(const std::string& path) {
  auto list = api::ImportToAlbumList(readFile(path));
  if (!list) throw ToolError(path + ": " + list.error().text);
  return std::move(*list);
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
  std::cout << CollectionToJson(decodeFile(args[0]), art)
                   .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << '\n';
}

void pack(std::span<const std::string> args) {
  if (args.size() != 2) throw ToolError(kUsage);
  const std::vector<uint8_t> text = readFile(args[0]);
  const auto json = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) throw ToolError(args[0] + ": not a JSON document");
  writeFile(args[1], encode(CollectionFromJson(json)));
}

void stat(std::span<const std::string> args) {
  if (args.size() != 1) throw ToolError(kUsage);
  const std::vector<uint8_t> bytes = readFile(args[0]);
  const auto start = std::chrono::steady_clock::now();
  auto list = api::ImportToAlbumList(bytes);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (!list) throw ToolError(args[0] + ": " + list.error().text);
  std::unordered_set<std::string> artists;
  size_t tracks = 0;
  for (const auto& album : list->Albums) {
    artists.insert(album->Artist);
    tracks += album->Tracks.size();
  }
  fmt::print("albums: {}\nartists: {}\ntracks: {}\ndecoding took: {:.3f} ms ({:.1f} MB/s)\n",
             list->Albums.size(), artists.size(), tracks, took.count(),
             static_cast<double>(bytes.size()) / 1e6 / (took.count() / 1e3));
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
  writeFile(args[0], encode(MakeSampleCollection(options)));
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
