#include <gtest/gtest.h>

#include <sstream>

#include "platform/window/key_latency.h"

namespace tileeng {
namespace {

TEST(WindowKeyLatency, EachKeyIsTimedToTheFirstPresentAfterIt) {
  std::ostringstream out;
  KeyLatencyTrace trace(out);
  trace.Presented(100);  // no key yet: nothing measured
  EXPECT_EQ(trace.Median(), std::nullopt);

  trace.KeyEvent(1'000, "'a'");
  trace.KeyEvent(3'000, "0/77");
  trace.Presented(9'000);   // both keys: 8.0 and 6.0 ms
  trace.Presented(20'000);  // nothing pending
  trace.KeyEvent(30'000, "'b'");
  trace.Presented(37'000);  // 7.0 ms
  EXPECT_EQ(trace.Median(), 7'000);
  EXPECT_NE(out.str().find("key 0/77: presented after 6.0 ms"), std::string::npos) << out.str();

  trace.KeyEvent(40'000, "'c'");
  trace.Presented(50'000);  // 10.0 ms: even count, median between 7 and 8
  EXPECT_EQ(trace.Median(), 7'500);
  trace.PrintSummary();
  EXPECT_NE(out.str().find("4 keys, median 7.5 ms"), std::string::npos) << out.str();
}

TEST(WindowKeyLatency, AKeyThatChangedNothingIsNotCounted) {
  std::ostringstream out;
  KeyLatencyTrace trace(out);
  trace.KeyEvent(0, "'x'");
  trace.Presented(KeyLatencyTrace::kGiveUpAfter + 1);
  EXPECT_EQ(trace.Median(), std::nullopt);
  EXPECT_NE(out.str().find("no change shown"), std::string::npos);
  trace.PrintSummary();
  EXPECT_NE(out.str().find("no key measured"), std::string::npos);
}

}  // namespace
}  // namespace tileeng
