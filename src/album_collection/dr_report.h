#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mirolt::collection {

// One track line of a dynamic-range meter's report, such as
//   DR10      -0.10 dB   -12.34 dB      4:05 01-Track name
struct ReportTrack {
  int DR = 0;
  float PeakDB = 0;
  float RmsDB = 0;
  std::optional<int> Seconds;  // absent in reports without a duration column
  std::optional<int> Number;   // the track number the title starts with, if any
  std::string Title;

  bool operator==(const ReportTrack&) const = default;
};

struct DrReport {
  std::vector<ReportTrack> Tracks;  // in the report's order
};

// Reads the track lines of a report. Every other line (headers, rulers, summaries, lines of
// layouts it does not know) is skipped, so a malformed or foreign report gives fewer tracks,
// never an error. Decimal points and decimal commas are both read.
DrReport ParseDrReport(std::string_view text);

// The duration of each album track, given the tracks' positions in the album's order. Report
// lines are matched by the number their titles start with when every line has a distinct one,
// else by order when the report has exactly one line per track; unmatched tracks get nothing.
std::vector<std::optional<int>> TrackSeconds(const DrReport& report, std::span<const int8_t> positions);

// The album's length: the sum of the report's durations, when every line has one and the report
// covers at least `albumTracks` tracks (a cut-short report would give too short a length).
std::optional<int> AlbumSeconds(const DrReport& report, std::size_t albumTracks);

// "4:05", "12:00", "1:02:03".
std::string FormatDuration(int seconds);

}  // namespace mirolt::collection
