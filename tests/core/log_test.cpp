#include "core/log.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>
#include <vector>

namespace mirolt::core {
namespace {

class RecordSink {
 public:
  RecordSink() {
    SetLogSink([this](std::string_view record) { records.emplace_back(record); });
  }
  ~RecordSink() { SetLogSink(nullptr); }
  std::vector<std::string> records;
};

TEST(Log, PrefixesDateTimeAndEndsEachRecordWithOneNewline) {
  struct Case {
    std::string message;
    std::string expectedTail;
  };
  const std::vector<Case> cases = {
      {"FLAG: -console is set\n", "FLAG: -console is set\n"},
      {"Refreshing collection from API", "Refreshing collection from API\n"},
      {"", "\n"},
      {"two\n\n", "two\n\n"},
  };
  RecordSink sink;
  for (const auto& c : cases) Log(c.message);
  ASSERT_EQ(sink.records.size(), cases.size());
  const std::regex prefix(R"(^\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} )");
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_TRUE(std::regex_search(sink.records[i], prefix)) << sink.records[i];
    EXPECT_EQ(sink.records[i].substr(20), cases[i].expectedTail);
  }
}

TEST(Log, RecordsFromManyThreadsArriveWhole) {
  RecordSink sink;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) Logf("thread {} line {}", t, i);
    });
  }
  for (auto& thread : threads) thread.join();
  ASSERT_EQ(sink.records.size(), 800u);
  for (const auto& record : sink.records) {
    EXPECT_EQ(record.find('\n'), record.size() - 1);
  }
}

TEST(Log, KeepsTheNewestRecordsForASinkAttachedLater) {
  {
    RecordSink quiet;
    for (size_t i = 0; i < kLogHistoryRecords + 5; ++i) Logf("history {}", i);
  }
  AttachedSink attached = AttachLogSink([](std::string_view) {});
  SetLogSink(std::move(attached.previous));

  ASSERT_EQ(attached.history.size(), kLogHistoryRecords);
  EXPECT_TRUE(attached.history.front().ends_with(" history 5\n")) << attached.history.front();
  EXPECT_TRUE(attached.history.back().ends_with(fmt::format(" history {}\n", kLogHistoryRecords + 4)));
}

TEST(Log, EscapeLeavesNoWayToBreakALineOrReachTheTerminal) {
  struct Case {
    std::string raw;
    std::string escaped;
  };
  const Case cases[] = {
      {"Kent", "Kent"},
      {"Åsa Jinder – 東京事変 🎸", "Åsa Jinder – 東京事変 🎸"},
      {"say \"hi\"", "say \"hi\""},
      {"AC\\DC", "AC\\\\DC"},
      {"a\nb\r\tc", "a\\nb\\r\\tc"},
      {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
      {std::string("nul\0bell\a\x7f", 10), "nul\\x00bell\\x07\\x7f"},
      {"c1 \xc2\x9b" "31m", "c1 \\u009b31m"},
      {"bad \xff\xc3 \xe0\x80\x80 \xed\xa0\x80", "bad \\xff\\xc3 \\xe0\\x80\\x80 \\xed\\xa0\\x80"},
      {"cut \xe6\x9d", "cut \\xe6\\x9d"},
      // Separators drawn as line breaks and bidirectional controls that reorder the line.
      {"line\xe2\x80\xa8para\xe2\x80\xa9" "end", "line\\u2028para\\u2029end"},
      {"id \xe2\x80\xaegpj.exe", "id \\u202egpj.exe"},
      {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "\\u202a\\u202b\\u202c\\u202d"},
      {"\xe2\x81\xa6x\xe2\x81\xa9 \xe2\x80\x8e\xe2\x80\x8f \xd8\x9c", "\\u2066x\\u2069 \\u200e\\u200f \\u061c"},
      {"\xe2\x80\xa7 \xe2\x80\xb0 \xe2\x81\xa5", "\xe2\x80\xa7 \xe2\x80\xb0 \xe2\x81\xa5"},
  };
  for (const auto& [raw, escaped] : cases) EXPECT_EQ(Escape(raw), escaped) << raw;
}

TEST(Log, QuoteEscapesLikeAGoQuotedString) {
  EXPECT_EQ(Quote("abc"), "\"abc\"");
  EXPECT_EQ(Quote("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
  EXPECT_EQ(Quote(std::string("\x01", 1)), "\"\\x01\"");
}

}  // namespace
}  // namespace mirolt::core
