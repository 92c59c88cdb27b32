/*
 * Pins down how the text of a dynamic range report becomes track lines, how those lines are joined
 * to an album's tracks, and how a DR figure is put into words. ParseDrReport yields the report
 * that TrackSeconds and AlbumSeconds work on, so their tests parse sample text instead of filling
 * in structs, and a parsing fault can show up there too. The sample layouts are constants shared
 * between tests. The wording of figures and bands needs no report and is checked separately.
 */
#include "album_collection/dr_report.h"
#include "album_collection/dr_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirolt::collection {
namespace {

// The layout most meters write: a column of durations between the levels and the file name.
constexpr char kWithDurations[] = R"(foobar2000 1.6.16 / Dynamic Range Meter 1.1.1
log date: 2021-03-10 21:19:44

--------------------------------------------------------------------------------
Analyzed: Some Artist / Some Album
--------------------------------------------------------------------------------

DR         Peak         RMS     Duration Track
--------------------------------------------------------------------------------
DR12      -0.10 dB   -14.52 dB      4:05 01-Opening
DR11      -0.31 dB   -13.90 dB     10:00 02-The Long One
DR13      -1.02 dB   -16.01 dB   1:02:03 03-Suite
--------------------------------------------------------------------------------

Number of tracks:  3
Official DR value: DR12

Samplerate:        44100 Hz
Channels:          2
================================================================================
)";

// Older meters: no duration column, and file names instead of titles.
constexpr char kWithoutDurations[] =
    "DR         Peak         RMS     Filename\r\n"
    "--------------------------------------------------------------------------------\r\n"
    "DR8       -0.01 dB    -8.20 dB  01 - Loud.flac\r\n"
    "DR9        0.00 dB    -9.11 dB  02 - Louder.flac\r\n"
    "Official DR value: DR8\r\n";

// Written on a machine whose locale uses decimal commas, with tabs between the columns.
constexpr char kDecimalCommas[] =
    "DR\tSpitze\tRMS\tDauer\tTitel\n"
    "DR10\t-0,25 dB\t-12,75 dB\t3:30\t1. Eins\n"
    "DR 7\t-0,01 dB\t-7,50 dB\t2:45\t2. Zwei\n";

TEST(DrReport, ReadsTheTrackLinesOfRealWorldLayouts) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<ReportTrack> tracks;
  };
  // Expected durations are in seconds: 4:05 is 4 * 60 + 5 = 245, and 1:02:03 is 3600 + 120 + 3 =
  // 3723. The number at the start of a title is read into its own field and also stays in the
  // title. The truncated text ends 12 characters into the third track line, at "DR13      -1", so
  // that line has no complete levels and is dropped while the two before it are kept.
  const std::vector<Case> cases = {
      {"with durations", kWithDurations,
       {{12, -0.10f, -14.52f, 245, 1, "01-Opening"},
        {11, -0.31f, -13.90f, 600, 2, "02-The Long One"},
        {13, -1.02f, -16.01f, 3723, 3, "03-Suite"}}},
      {"without durations", kWithoutDurations,
       {{8, -0.01f, -8.20f, std::nullopt, 1, "01 - Loud.flac"},
        {9, 0.00f, -9.11f, std::nullopt, 2, "02 - Louder.flac"}}},
      {"decimal commas and tabs", kDecimalCommas,
       {{10, -0.25f, -12.75f, 210, 1, "1. Eins"}, {7, -0.01f, -7.50f, 165, 2, "2. Zwei"}}},
      {"truncated in the middle of a line", std::string(kWithDurations).substr(0, std::string(kWithDurations).find("DR13") + 12),
       {{12, -0.10f, -14.52f, 245, 1, "01-Opening"}, {11, -0.31f, -13.90f, 600, 2, "02-The Long One"}}},
      {"empty", "", {}},
      {"only headers", "DR         Peak         RMS     Duration Track\n-----\nOfficial DR value: DR12\n", {}},
      {"no title", "DR10 -1.00 dB -11.00 dB 3:00\n", {{10, -1.f, -11.f, 180, std::nullopt, ""}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDrReport(c.text).Tracks, c.tracks) << c.name;
  }
}

TEST(DrReport, SkipsHostileAndImpossibleLines) {
  // Each entry must yield no track at all. The one with an embedded NUL passes its length, 20,
  // because a string built from the bare literal would end at the NUL and leave only "DR10". The
  // last two test size: one line of 100000 characters, then 50000 empty lines.
  const std::vector<std::string> hostile = {
      "DR999999999999 -0.1 dB -1.0 dB 3:00 01-Overflowing DR",
      "DR10 -0.1.5 dB -1.0 dB 3:00 01-Two separators",
      "DR10 -99999999999.0 dB -1.0 dB 3:00 01-Overflowing level",
      "DRx -0.1 dB -1.0 dB 3:00 01-No figure",
      "DR10 dB dB",
      std::string("DR10\0-0.1 dB -1.0 dB", 20),
      std::string(100000, 'D'),
      std::string(50000, '\n'),
  };
  for (const std::string& line : hostile) {
    // The message is cut to 60 characters so that a failure on the very long inputs stays
    // readable.
    EXPECT_TRUE(ParseDrReport(line).Tracks.empty()) << line.substr(0, 60);
  }

  // A duration that cannot be one is left out; the rest of the line still counts.
  for (const char* line : {"DR10 -0.1 dB -1.0 dB 3:75 01-Bad seconds", "DR10 -0.1 dB -1.0 dB 999999999:00 01-Endless",
                           "DR10 -0.1 dB -1.0 dB 1:2:3:4 01-Too many parts"}) {
    // Seconds of 75 are past 59, four parts are one more than hours, minutes and seconds, and
    // 999999999 minutes would be 59999999940 seconds, more than a 32-bit int holds.
    const DrReport report = ParseDrReport(line);
    // Has to be an assertion that ends the test, because the next line indexes the first track.
    ASSERT_EQ(report.Tracks.size(), 1u) << line;
    EXPECT_FALSE(report.Tracks[0].Seconds.has_value()) << line;
  }
}

TEST(DrReport, MatchesDurationsToTracksByNumberOrElseByOrder) {
  const DrReport numbered = ParseDrReport(kWithDurations);
  struct Case {
    const char* name;
    // A reference, so the parsed reports must be named locals that outlive the table of cases.
    const DrReport& report;
    std::vector<int8_t> positions;
    std::vector<std::optional<int>> seconds;
  };
  const DrReport unnumbered = ParseDrReport("DR10 -1 dB -9 dB 1:00 Intro\nDR10 -1 dB -9 dB 2:00 Outro\n");
  // Both lines claim number 1, so the number alone cannot tell A from B.
  const DrReport repeated = ParseDrReport("DR10 -1 dB -9 dB 1:00 01-A\nDR10 -1 dB -9 dB 2:00 01-B\n");
  // Positions are the album's track numbers in album order, and the result has one entry for each.
  // With positions 3, 1, 2 the numbered report gives 3723, 245, 600, and a position it lacks gives
  // an empty entry. Without numbers, two lines for three tracks give three empty entries, since
  // nothing says which track is the missing one.
  const std::vector<Case> cases = {
      {"numbers, album order differs", numbered, {3, 1, 2}, {3723, 245, 600}},
      {"numbers, a track the report lacks", numbered, {1, 2, 3, 4}, {245, 600, 3723, std::nullopt}},
      {"no numbers, same count", unnumbered, {1, 2}, {60, 120}},
      {"no numbers, other count", unnumbered, {1, 2, 3}, {std::nullopt, std::nullopt, std::nullopt}},
      {"repeated numbers fall back to order", repeated, {1, 2}, {60, 120}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrackSeconds(c.report, c.positions), c.seconds) << c.name;
  }
}

// The sum needs the report's track count to equal the album's and a duration on the lines: 245 +
// 600 + 3723 = 4568. The layout without durations has both its tracks and still gives no length,
// and an empty report for zero tracks gives no value instead of 0.
TEST(DrReport, AlbumLengthOnlyWhenTheReportCoversEveryTrack) {
  const DrReport full = ParseDrReport(kWithDurations);
  EXPECT_EQ(AlbumSeconds(full, 3), 245 + 600 + 3723);
  EXPECT_EQ(AlbumSeconds(full, 4), std::nullopt);  // cut short
  EXPECT_EQ(AlbumSeconds(ParseDrReport(kWithoutDurations), 2), std::nullopt);
  EXPECT_EQ(AlbumSeconds(ParseDrReport(""), 0), std::nullopt);
}

TEST(DrReport, FormatsDurations) {
  // Hours appear only from 3600 seconds on, and only then are minutes padded to two digits: 3599
  // is 59:59, 3723 is 1:02:03. A negative length reads as zero.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "0:00"}, {5, "0:05"}, {245, "4:05"}, {600, "10:00"}, {3599, "59:59"}, {3723, "1:02:03"}, {-4, "0:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatDuration(seconds), text) << seconds;
}

TEST(DrScale, DescribesEveryFigureByItsBand) {
  // Zero stands for "not measured" and gets no band wording, while -3 is a figure like any other
  // and falls into the lowest band. The pairs 8 and 9, and 13 and 14, sit on either side of a band
  // edge, and 127 is the largest int8_t.
  const std::vector<std::pair<int8_t, std::string>> cases = {
      {0, "DR not measured"},
      {-3, "DR -3 \u2014 compressed: loud, heavy limiting"},
      {8, "DR 8 \u2014 compressed: loud, heavy limiting"},
      {9, "DR 9 \u2014 moderate: noticeable compression"},
      {10, "DR 10 \u2014 moderate: noticeable compression"},
      {12, "DR 12 \u2014 dynamic: little or no compression"},
      {13, "DR 13 \u2014 dynamic: little or no compression"},
      {14, "DR 14 \u2014 very dynamic: no compression to speak of"},
      {127, "DR 127 \u2014 very dynamic: no compression to speak of"},
  };
  // The cast makes a failure print a number, since a stream writes an int8_t as a character.
  for (const auto& [value, text] : cases) EXPECT_EQ(DrDescription(value), text) << int(value);

  std::vector<std::string> ranges;
  for (const DrBand& band : DrBands()) ranges.push_back(DrRangeText(band));
  // Comparing whole vectors also fixes the number of bands and their order, lowest first.
  EXPECT_EQ(ranges, (std::vector<std::string>{"8 or less", "9\u201310", "11\u201313", "14 or more"}));
}

}  // namespace
}  // namespace mirolt::collection
