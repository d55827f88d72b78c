// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tileeng_version.h"

namespace tileeng {
namespace {

ParsedOptions Parse(std::vector<const char*> arguments, std::string* out = nullptr, std::string* err = nullptr) {
  arguments.insert(arguments.begin(), "tileeng");
  std::ostringstream o, e;
  ParsedOptions parsed = ParseOptions(static_cast<int>(arguments.size()), arguments.data(), o, e);
  if (out) *out = o.str();
  if (err) *err = e.str();
  return parsed;
}

TEST(ParseClock, ReadsTimesOfDayWithOptionalHundredths) {
  struct Case {
    const char* text;
    Micros expected;
  };
  const Case good[] = {
      {"12:00:00", 43200LL * 1000000},
      {"12:00:00.00", 43200LL * 1000000},
      {"00:00:00.01", 10000},
      {"23:59:59.99", 86399LL * 1000000 + 990000},
      {"07:05:09.50", (7 * 3600 + 5 * 60 + 9) * 1000000LL + 500000},
  };
  for (const Case& c : good) EXPECT_EQ(ParseClock(c.text), c.expected) << c.text;
  for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "12:00", "12:00:00.5", "12:00:00.123", "1:00:00",
                          "12-00-00", "ab:cd:ef", "12:00:00,00", "", "-1:00:00"})
    EXPECT_FALSE(ParseClock(bad).has_value()) << bad;
}

TEST(ParseOptions, ReadsEveryOption) {
  ParsedOptions parsed = Parse({"--headless", "--script", "run.txt", "--clock", "08:30:00.25", "--data", "/g",
                                "--aspect", "square", "--integer-scale", "--fullscreen", "--scale", "5", "--trace",
                                "--wipe", "instant"});
  ASSERT_TRUE(parsed.options);
  const Options& o = *parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, std::filesystem::path("run.txt"));
  EXPECT_EQ(o.clock, (8 * 3600 + 30 * 60) * 1000000LL + 250000);
  EXPECT_EQ(o.dataDirectory, std::filesystem::path("/g"));
  EXPECT_TRUE(o.squarePixels);
  EXPECT_TRUE(o.integerScaling);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.scale, 5);
  EXPECT_TRUE(o.trace);
  EXPECT_TRUE(o.instantWipe);
  EXPECT_TRUE(o.given.wipe);
}

TEST(ParseOptions, DefaultsLeaveTheWindowAtFourByThreeAndTheClockUnset) {
  ParsedOptions parsed = Parse({});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->headless);
  EXPECT_FALSE(parsed.options->script);
  EXPECT_FALSE(parsed.options->clock);
  EXPECT_FALSE(parsed.options->dataDirectory);
  EXPECT_FALSE(parsed.options->squarePixels);
  EXPECT_EQ(parsed.options->scale, 3);
  EXPECT_FALSE(parsed.options->instantWipe) << "the wipe paced as on a PC of its day";
}

TEST(ParseOptions, RecordsWhichWindowSettingsTheCommandLineGave) {
  ParsedOptions parsed = Parse({"--scale", "4", "--aspect", "4:3"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->given.scale);
  EXPECT_TRUE(parsed.options->given.aspect) << "even when it names the default";
  EXPECT_FALSE(parsed.options->given.fullscreen);
  EXPECT_FALSE(parsed.options->given.integerScaling);
  EXPECT_FALSE(Parse({}).options->given.any());
}

TEST(ParseOptions, BadArgumentsGiveUsageAndStatusTwo) {
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},      {"--clock", "25:00:00"}, {"--clock"},        {"--aspect", "16:9"},
      {"--scale", "0"}, {"--scale", "x"},        {"--wipe", "slow"}, {"--headless"},  // nothing to run
      {"extra"},
  };
  for (const auto& arguments : cases) {
    std::string out, err;
    ParsedOptions parsed = Parse(arguments, &out, &err);
    EXPECT_FALSE(parsed.options) << arguments[0];
    EXPECT_EQ(parsed.exitStatus, 2) << arguments[0];
    EXPECT_NE(err.find("Usage: tileeng"), std::string::npos) << err;
    EXPECT_EQ(out, "");
  }
}

TEST(ParseOptions, AnEmptyGameDirectoryNameIsRefused) {
  std::string out, err;
  ParsedOptions parsed = Parse({"--headless", "--script", "run.txt", "--data", ""}, &out, &err);
  EXPECT_FALSE(parsed.options);
  EXPECT_EQ(parsed.exitStatus, 2);
  EXPECT_EQ(err.rfind("tileeng: --data: an empty name names no directory\nUsage: tileeng", 0), 0u) << err;
}

TEST(ParseOptions, HelpGoesToStandardOutputWithStatusZero) {
  std::string out, err;
  ParsedOptions parsed = Parse({"--help"}, &out, &err);
  EXPECT_FALSE(parsed.options);
  EXPECT_EQ(parsed.exitStatus, 0);
  EXPECT_NE(out.find("--script"), std::string::npos);
  EXPECT_EQ(err, "");
}

TEST(ParseOptions, VersionIsOneLineOnStandardOutputWithStatusZero) {
  for (std::vector<const char*> arguments : {std::vector<const char*>{"--version"}, {"--scale", "2", "--version"}}) {
    std::string out, err;
    ParsedOptions parsed = Parse(arguments, &out, &err);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitStatus, 0);
    EXPECT_EQ(out, std::string("tileeng ") + kVersionText + "\n");
    EXPECT_EQ(err, "");
  }
}

}  // namespace
}  // namespace tileeng
