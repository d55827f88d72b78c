// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <sstream>

#include "window/key_latency.h"

namespace tileeng {
namespace {

TEST(WindowKeyLatency, EachKeyIsTimedToTheFirstPresentAfterIt) {
  std::ostringstream out;
  KeyLatencyTrace trace(out);
  trace.Presented(100);  // no key yet: nothing measured
  EXPECT_EQ(trace.Median(), std::nullopt);

  trace.KeyEvent(1'000, "'a'", true);
  trace.KeyEvent(3'000, "0/77", false);
  trace.Presented(9'000);   // both keys: 8.0 and 6.0 ms
  trace.Presented(20'000);  // nothing pending
  trace.KeyEvent(30'000, "'b'", true);
  trace.Presented(37'000);  // 7.0 ms
  EXPECT_EQ(trace.Median(), 7'000);
  EXPECT_NE(out.str().find("key 0/77: presented after 6.0 ms"), std::string::npos) << out.str();

  trace.KeyEvent(40'000, "'c'", true);
  trace.Presented(50'000);  // 10.0 ms: even count, median between 7 and 8
  EXPECT_EQ(trace.Median(), 7'500);
  trace.PrintSummary();
  EXPECT_NE(out.str().find("4 keys, median 7.5 ms"), std::string::npos) << out.str();
}

TEST(WindowKeyLatency, AKeyThatChangedNothingIsNotCounted) {
  std::ostringstream out;
  KeyLatencyTrace trace(out);
  trace.KeyEvent(0, "'x'", true);
  trace.Presented(KeyLatencyTrace::kGiveUpAfter + 1);
  EXPECT_EQ(trace.Median(), std::nullopt);
  EXPECT_NE(out.str().find("key 'x': no change shown"), std::string::npos);
  trace.PrintSummary();
  EXPECT_NE(out.str().find("no key measured"), std::string::npos);
}

TEST(WindowKeyLatency, ATakenKeyWithNoPictureSinceIsNotTimedToTheNextKeysPicture) {
  std::ostringstream out;
  KeyLatencyTrace trace(out);
  trace.KeyEvent(0, "'x'", true);
  // Still queued behind a busy game: it may yet show, so it waits with the new key.
  trace.KeyEvent(100'000, "'y'", false);
  // Both taken long ago, no picture since: neither changed anything.
  trace.KeyEvent(300'000, "'z'", true);
  trace.Presented(305'000);
  EXPECT_NE(out.str().find("key 'x': no change shown"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("key 'y': no change shown"), std::string::npos) << out.str();
  EXPECT_EQ(trace.Median(), 5'000);
}

}  // namespace
}  // namespace tileeng
