// The words the user reads when an export file cannot be shown: each names the file and says
// what is wrong with it, from the error that reading and decoding the file gave.
#include "importer/bad_file.h"

#include "importer/binary_importer.h"
#include "importer/download_error.h"
#include "model/api/export_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <optional>

namespace mirolt::importer {
namespace {

// Goes through a table of files and expected sentences. Most rows take the error from a real
// Decode of the file, so the test also notices when the decoder's error texts and the wording
// built from them drift apart.
TEST(BadFileText, NamesTheFileAndWhatIsWrongWithIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto path = [&dir](const char* name) { return dir.filePath(name).toStdString(); };
  auto write = [&path](const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path(name);
  };

  api::AlbumList list;
  list.Albums.push_back(std::make_shared<api::Album>());
  // The cover makes the export longer than 3000 bytes, so the copy cut to 1000 bytes below ends
  // inside it.
  list.Albums[0]->Art = std::string(3000, 'Q');
  const std::vector<uint8_t> whole = *list.ExportAsBinary();
  std::vector<uint8_t> otherEnd = whole;
  // Only the last byte changes, so the start and the length stay right and the end mark alone is
  // at fault.
  otherEnd.back() = '6';
  // 20 KB that announce 20,000 albums, each a single closing byte.
  api::AlbumList empties;
  for (int i = 0; i < 20000; ++i) empties.Albums.push_back(std::make_shared<api::Album>());
  std::filesystem::create_directory(path("folder.mrlt"));

  // The error is given for failures that a file on disk cannot produce on demand, such as
  // shrinking during the read; those paths are never created.
  struct Case {
    std::string file;
    std::string text;
    std::optional<Error> error;  // given instead of the one decoding the file gives
  };
  // The notes are 16 bytes long so that they fail on their content; three bytes, as in short.mrlt,
  // are refused for their length first.
  std::vector<Case> cases = {
      {path("missing.mrlt"), "missing.mrlt was not found"},
      {path("folder.mrlt"), "folder.mrlt is a folder, not a collection export"},
      {write("notes.mrlt", {'s', 'o', 'm', 'e', ' ', 'n', 'o', 't', 'e', 's', ' ', 'o', 'n', ' ', 'i', 't'}),
       "notes.mrlt is not a collection export"},
      {write("empty.mrlt", {}), "empty.mrlt is empty"},
      {write("short.mrlt", {'M', 'I', 'R'}), "short.mrlt is too short to be a collection export"},
      {write("cut.mrlt", std::vector<uint8_t>(whole.begin(), whole.begin() + 1000)),
       "cut.mrlt was cut short at 1.0 kB of " + ByteCountText(whole.size())},
      {write("other-end.mrlt", otherEnd), "other-end.mrlt is damaged: it does not end as a collection export does"},
      {write("empties.mrlt", *empties.ExportAsBinary()),
       "empties.mrlt is damaged: the file claims more albums than it can hold"},
      {path("gone.mrlt"), "gone.mrlt could not be read: the file was shortened while it was read",
       Error("read " + path("gone.mrlt") + ": the file was shortened while it was read")},
      {path("any.mrlt"), "any.mrlt could not be read: an unexpected error occurred", Error(kUnexpectedFailure)},
  };
#ifndef _WIN32
  // No writer opens this pipe, so Decode has to refuse it without waiting for one.
  ASSERT_EQ(::mkfifo(path("pipe.mrlt").c_str(), 0600), 0);
  cases.push_back({path("pipe.mrlt"), "pipe.mrlt is not an ordinary file"});
#endif
  for (const Case& c : cases) {
    Error error;
    if (c.error) {
      error = *c.error;
    } else {
      auto decoded = Decode(c.file);
      ASSERT_FALSE(decoded) << c.file;
      error = decoded.error();
    }
    // On a mismatch the original error text is printed, which tells whether the decoder or the
    // wording changed.
    EXPECT_EQ(BadFileText(c.file, error), c.text) << error.text;
  }
}

}  // namespace
}  // namespace mirolt::importer
