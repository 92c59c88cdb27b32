/*
 * Reads a DR report given as plain text and works out playing times from it. Each line is tried as
 * a track row of DR, peak, RMS, optional duration and title, and a line that does not fit is
 * skipped without an error. The resulting tracks are then matched to an album's positions or
 * summed to its whole length. Times stay optional throughout, so an unknown one is not mistaken
 * for zero.
 */
#include "album_collection/dr_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

namespace mirolt::collection {
namespace {

// Bounds that keep hostile figures from overflowing: no track lasts 100 hours, and no DR or
// level needs more than a few digits.
constexpr int kMaxHours = 99;
// Six digits reach at most 999999, so building the value digit by digit cannot overflow an int.
constexpr std::size_t kMaxDigits = 6;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads tokens off the front of one line.
class LineReader {
 public:
  // The reader only views the line, so the text must outlive it and the tokens it returns.
  explicit LineReader(std::string_view line) : m_rest(line) {}

  void SkipBlanks() {
    while (!m_rest.empty() && isBlank(m_rest.front())) m_rest.remove_prefix(1);
  }

  // Returns an empty token at the end of the line, which the number parsers refuse.
  std::string_view Token() {
    SkipBlanks();
    std::size_t end = 0;
    while (end < m_rest.size() && !isBlank(m_rest[end])) ++end;
    const std::string_view token = m_rest.substr(0, end);
    m_rest.remove_prefix(end);
    return token;
  }

  std::string_view Peek() const {
    // Reading from a copy leaves this reader where it was.
    LineReader copy = *this;
    return copy.Token();
  }

  std::string_view Rest() {
    SkipBlanks();
    return m_rest;
  }

 private:
  std::string_view m_rest;
};

// Accepts digits alone: a sign, a blank or an empty token gives nothing.
std::optional<int> unsignedNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > kMaxDigits) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "-0.10", "-12,34", "+0.5", "-3"; a trailing "dB" is allowed on the number itself.
std::optional<float> level(std::string_view token) {
  if (token.size() > 2 && (token.ends_with("dB") || token.ends_with("db"))) token.remove_suffix(2);
  bool negative = false;
  if (!token.empty() && (token.front() == '-' || token.front() == '+')) {
    // The sign is kept apart from the digits because a whole part of 0, as in "-0.10", could not
    // carry it.
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  const std::size_t separator = token.find_first_of(".,");
  const auto whole = unsignedNumber(token.substr(0, separator));
  if (!whole) return std::nullopt;
  double value = *whole;
  if (separator != std::string_view::npos) {
    const std::string_view fraction = token.substr(separator + 1);
    const auto digits = unsignedNumber(fraction);
    // A separator needs digits after it, so "3." is refused.
    if (!digits) return std::nullopt;
    double scale = 1;
    // Scaling by the length of the fraction keeps its leading zeros: "05" is 5 / 100, while "5" is
    // 5 / 10.
    for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
    value += *digits / scale;
  }
  return static_cast<float>(negative ? -value : value);
}

// "4:05", "12:34", "1:02:03" → seconds.
std::optional<int> duration(std::string_view token) {
  std::vector<int> parts;
  while (true) {
    const std::size_t colon = token.find(':');
    const auto part = unsignedNumber(token.substr(0, colon));
    if (!part) return std::nullopt;
    parts.push_back(*part);
    if (colon == std::string_view::npos) break;
    token.remove_prefix(colon + 1);
  }
  // Without an hours part the minutes may pass 59: "75:30" gives 75 * 60 + 30 = 4530 seconds.
  if (parts.size() == 2 && parts[1] < 60 && parts[0] < 60 * (kMaxHours + 1)) return parts[0] * 60 + parts[1];
  if (parts.size() == 3 && parts[0] <= kMaxHours && parts[1] < 60 && parts[2] < 60) {
    // "1:02:03" gives (1 * 60 + 2) * 60 + 3 = 3723 seconds.
    return (parts[0] * 60 + parts[1]) * 60 + parts[2];
  }
  return std::nullopt;
}

// "DR10" or "DR 10".
std::optional<int> drFigure(LineReader& line) {
  std::string_view token = line.Token();
  if (token.size() < 2 || (token.substr(0, 2) != "DR" && token.substr(0, 2) != "dr")) return std::nullopt;
  token.remove_prefix(2);
  // In "DR 10" the figure is a token of its own, so nothing is left after the prefix.
  if (token.empty()) token = line.Token();
  const auto figure = unsignedNumber(token);
  if (!figure || *figure > 99) return std::nullopt;
  return figure;
}

std::optional<float> levelWithUnit(LineReader& line) {
  const auto value = level(line.Token());
  // Takes a unit written apart from its number, so that it is not read as the next column.
  if (value && (line.Peek() == "dB" || line.Peek() == "db")) line.Token();
  return value;
}

// "01-Name", "01 - Name", "1. Name", "01_Name" → 1.
std::optional<int> leadingNumber(std::string_view title) {
  // Stopping after three digits keeps a title such as "1999 Song" from counting as numbered, since
  // the fourth digit is no separator.
  std::size_t digits = 0;
  while (digits < title.size() && digits < 3 && isDigit(title[digits])) ++digits;
  if (digits == 0 || digits == title.size()) return std::nullopt;
  const char after = title[digits];
  if (after != '-' && after != '.' && after != '_' && !isBlank(after)) return std::nullopt;
  return unsignedNumber(title.substr(0, digits));
}

std::optional<ReportTrack> trackLine(std::string_view text) {
  LineReader line(text);
  ReportTrack track;
  const auto dr = drFigure(line);
  if (!dr) return std::nullopt;
  const auto peak = levelWithUnit(line);
  if (!peak) return std::nullopt;
  const auto rms = levelWithUnit(line);
  if (!rms) return std::nullopt;
  track.DR = *dr;
  track.PeakDB = *peak;
  track.RmsDB = *rms;
  // The duration is consumed only if it parses; otherwise the token stays as the first word of the
  // title.
  if (const auto seconds = duration(line.Peek())) {
    track.Seconds = seconds;
    line.Token();
  }
  track.Title = std::string(line.Rest());
  track.Number = leadingNumber(track.Title);
  return track;
}

std::string_view trimEnd(std::string_view line) {
  while (!line.empty() && (isBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

DrReport ParseDrReport(std::string_view text) {
  DrReport report;
  while (!text.empty()) {
    // A "\r\n" ending yields one extra empty line, which is no track row and so adds nothing.
    const std::size_t end = text.find_first_of("\n\r");
    const std::string_view line = trimEnd(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (auto track = trackLine(line)) report.Tracks.push_back(std::move(*track));
  }
  return report;
}

std::vector<std::optional<int>> TrackSeconds(const DrReport& report, std::span<const int8_t> positions) {
  std::vector<std::optional<int>> seconds(positions.size());
  std::map<int, const ReportTrack*> byNumber;
  for (const ReportTrack& track : report.Tracks) {
    // Numbers are used only if every track has one and none repeats; numbering such as 1, 2, 1
    // drops the map and falls back to the order of the rows.
    if (!track.Number || !byNumber.emplace(*track.Number, &track).second) {
      byNumber.clear();
      break;
    }
  }
  if (!byNumber.empty()) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      // Matching by number works even when the counts differ; a position without a matching track
      // stays empty.
      if (const auto found = byNumber.find(positions[i]); found != byNumber.end()) seconds[i] = found->second->Seconds;
    }
  } else if (report.Tracks.size() == positions.size()) {
    for (std::size_t i = 0; i < positions.size(); ++i) seconds[i] = report.Tracks[i].Seconds;
  }
  return seconds;
}

std::optional<int> AlbumSeconds(const DrReport& report, std::size_t albumTracks) {
  // With fewer rows than the album has tracks, the sum would come out too short.
  if (report.Tracks.empty() || report.Tracks.size() < albumTracks) return std::nullopt;
  long long total = 0;
  for (const ReportTrack& track : report.Tracks) {
    // One track without a time makes the whole length unknown.
    if (!track.Seconds) return std::nullopt;
    total += *track.Seconds;
  }
  if (total > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(total);
}

std::string FormatDuration(int seconds) {
  seconds = std::max(seconds, 0);
  const int hours = seconds / 3600;
  // 3723 seconds make 62 whole minutes, of which 2 remain after the hour, giving "1:02:03"; 245
  // seconds give "4:05".
  const int minutes = seconds / 60 % 60;
  if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds % 60);
  return fmt::format("{}:{:02}", minutes, seconds % 60);
}

}  // namespace mirolt::collection
