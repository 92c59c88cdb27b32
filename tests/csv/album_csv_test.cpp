/*
 * Checks the CSV writer by parsing its output with a separate strict reader and comparing rows, so
 * that quoting and line ends are tested through what a consumer gets back. The writer's field and
 * record functions come first, then whole album lists with and without track rows. The album tests
 * share one sample album full of commas, quotes, line breaks and leading zeros, and change it
 * where a case needs something else.
 */
#include "csv/album_csv.h"
#include "csv/csv_writer.h"

#include "csv/csv_reader.h"

#include <gtest/gtest.h>

namespace mirolt::csv {
namespace {

using test::CsvRows;
using test::ReadCsv;

TEST(CsvWriter, AwkwardFieldsReadBackAsWritten) {
  const std::vector<std::string> fields{
      "plain", "", "Crosby, Stills & Nash", "The \"White\" Album", "\"", "two\nlines",
      "cr\r\nlf", "00123", " padded ", "東京事変", "Мумий Тролль", "tab\there", "=SUM(A1)"};
  std::string out;
  AppendRecord(out, fields);
  // A second record shows that the first one was properly ended, even after fields that hold line
  // breaks of their own.
  AppendRecord(out, {"second"});
  EXPECT_EQ(ReadCsv(out), (CsvRows{fields, {"second"}}));
}

// A comma, a quote, a CR, an LF or a leading space brings quotes; an empty field, leading zeros
// and accented letters do not. Inside quotes each quote is doubled, so say "hi" gains one pair
// around it and two more characters within.
TEST(CsvWriter, QuotesOnlyWhereNeeded) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"plain", "plain"},           {"", ""},
      {"a,b", "\"a,b\""},           {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"a\nb", "\"a\nb\""},         {"a\rb", "\"a\rb\""},
      {" lead", "\" lead\""},       {"00123", "00123"},
      {"Café", "Café"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Field(text), expected) << text;
}

// Builds a new album with a new track at each call, so a test may change its copy without touching
// another. Fields left unset here, such as the country, must come out as empty columns. The peak
// and average are exact in binary, so their two decimals involve no rounding.
api::AlbumPtr awkwardAlbum() {
  auto album = std::make_shared<api::Album>();
  album->ID = "id-1";
  album->Artist = "Crosby, Stills & Nash";
  album->Album = "The \"Best\"\nof";
  album->Label = "Ｌａｂｅｌ 東京";
  album->CatalogNumber = "007";
  album->Barcode = "0602547";
  album->Source = "SACD";
  album->ReleaseYear = 1977;
  album->AverageDR = 12;
  album->MinimumDR = 9;
  album->MaximumDR = 15;
  auto track = std::make_shared<api::Track>();
  track->Position = 1;
  track->Name = "Suite, Judy";
  track->DynamicRange = 13;
  track->Peak = -0.5f;
  track->Average = -12.25f;
  album->Tracks.push_back(track);
  return album;
}

TEST(AlbumCsv, AlbumRowsKeepEveryFieldInItsColumn) {
  const std::vector<api::AlbumPtr> albums{awkwardAlbum()};
  const auto rows = ReadCsv(AlbumsCsv(albums, TrackRows::No));
  ASSERT_TRUE(rows);
  const CsvRows expected{
      {"Artist", "Album", "Release Year", "Source", "Label", "Catalog Number", "Barcode",
       "Label Code", "Country", "Average DR", "Minimum DR", "Maximum DR", "Tracks", "Discogs URL",
       "Bandcamp URL", "ID"},
      {"Crosby, Stills & Nash", "The \"Best\"\nof", "1977", "SACD", "Ｌａｂｅｌ 東京", "007",
       "0602547", "", "", "12", "9", "15", "1", "", "", "id-1"}};
  EXPECT_EQ(*rows, expected);
}

// The Source column says what the pages say: a known source by its name, any other as written.
TEST(AlbumCsv, SourcesAreWrittenAsThePagesShowThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"CDROM", "CD"}, {"VINYL", "VINYL"}, {"Vinyl, 12\"", "Vinyl, 12\""}, {"", "Unknown"}};
  for (const auto& [source, written] : cases) {
    const std::vector<api::AlbumPtr> albums{awkwardAlbum()};
    // The vector is const but the albums it points to are not, so the source can be replaced in
    // place.
    albums[0]->Source = source;
    const auto rows = ReadCsv(AlbumsCsv(albums, TrackRows::No));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // Row 0 is the header, and column 3 is Source.
    EXPECT_EQ((*rows)[1][3], written) << source;
  }
}

// An album with tracks gives one row for each track, and an album without any still gives one row
// whose track columns are blank. Here that makes a header, one track row and one blank-track row,
// three in all.
TEST(AlbumCsv, TrackRowsRepeatTheirAlbumAndKeepEmptyAlbums) {
  auto empty = awkwardAlbum();
  empty->Tracks.clear();
  const std::vector<api::AlbumPtr> albums{awkwardAlbum(), empty};
  const auto rows = ReadCsv(AlbumsCsv(albums, TrackRows::Yes));
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  // The track columns follow the album columns, so the last five cells of a row are the track's.
  const std::vector<std::string> trackHeader((*rows)[0].end() - 5, (*rows)[0].end());
  EXPECT_EQ(trackHeader, (std::vector<std::string>{"Position", "Track", "DR", "Peak dB", "Average dB"}));
  const std::vector<std::string> track((*rows)[1].end() - 5, (*rows)[1].end());
  EXPECT_EQ(track, (std::vector<std::string>{"1", "Suite, Judy", "13", "-0.50", "-12.25"}));
  EXPECT_EQ((*rows)[1][0], "Crosby, Stills & Nash");
  const std::vector<std::string> none((*rows)[2].end() - 5, (*rows)[2].end());
  EXPECT_EQ(none, std::vector<std::string>(5));
  // Rows of unequal width would shift columns for a reader, so the blank cells have to be written
  // too.
  for (const auto& row : *rows) EXPECT_EQ(row.size(), (*rows)[0].size());
}

}  // namespace
}  // namespace mirolt::csv
