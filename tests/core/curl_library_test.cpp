#include "core/curl_library.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <thread>

namespace mirolt::core {
namespace {

// Whether the running process has a library whose file name contains `name` mapped.
bool mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(name) != std::string::npos) return true;
  }
  return false;
}

TEST(CurlLibraryTest, LoadsOnFirstUseOnceForEveryThread) {
#ifdef __linux__
  EXPECT_FALSE(mapped("libcurl")) << "libcurl is loaded before anything asked for it";
#endif
  std::array<Result<const CurlLibrary*>, 4> seen;
  std::array<std::thread, 4> threads;
  for (size_t i = 0; i < threads.size(); ++i) threads[i] = std::thread([&seen, i] { seen[i] = Curl(); });
  for (auto& thread : threads) thread.join();
  for (const auto& result : seen) {
    ASSERT_TRUE(result) << result.error().text;
    EXPECT_EQ(*result, *seen[0]);
  }
#ifdef __linux__
  EXPECT_TRUE(mapped("libcurl"));
#endif

  // The table works: a handle is made, set up and let go, and errors have their texts.
  const CurlLibrary& curl = **seen[0];
  CURL* handle = curl.easyInit();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(curl.easySetopt(handle, CURLOPT_URL, "http://127.0.0.1:9/"), CURLE_OK);
  curl.easyCleanup(handle);
  EXPECT_STREQ(curl.easyStrerror(CURLE_OPERATION_TIMEDOUT), "Timeout was reached");
  curl_slist* list = curl.slistAppend(nullptr, "X-Test: 1");
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list->data, "X-Test: 1");
  curl.slistFreeAll(list);
}

}  // namespace
}  // namespace mirolt::core
