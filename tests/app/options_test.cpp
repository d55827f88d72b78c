// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tileeng_version.h"

namespace tileeng {
namespace {

// Checks how command-line words become settings. A helper puts the program name in front of a
// test's words, as argv[0], and runs the parser with two string streams standing in for standard
// output and standard error. The result holds either options or, when the run should stop there,
// none and an exit status, and the tests check whichever applies, with the captured text where its
// stream or wording matters. Time-of-day text is also parsed directly. Nothing is kept between
// calls, so the tests can run in any order.
ParsedOptions Parse(std::vector<const char*> arguments, std::string* out = nullptr, std::string* err = nullptr) {
  arguments.insert(arguments.begin(), "tileeng");
  std::ostringstream o, e;
  ParsedOptions parsed = ParseOptions(static_cast<int>(arguments.size()), arguments.data(), o, e);
  if (out) *out = o.str();
  if (err) *err = e.str();
  return parsed;
}

// The result counts microseconds from midnight: 07:05:09.50 is 25509 seconds and 50 hundredths, so
// 25509500000. Text that is no time of day gives an empty result.
TEST(ParseClock, ReadsTimesOfDayWithOptionalHundredths) {
  struct Case {
    const char* text;
    Micros expected;
  };
  // The LL factors make the products 64-bit: 43200 * 1000000 would overflow a 32-bit int. One
  // hundredth is 10000 microseconds.
  const Case good[] = {
      {"12:00:00", 43200LL * 1000000},
      {"12:00:00.00", 43200LL * 1000000},
      {"00:00:00.01", 10000},
      {"23:59:59.99", 86399LL * 1000000 + 990000},
      {"07:05:09.50", (7 * 3600 + 5 * 60 + 9) * 1000000LL + 500000},
  };
  for (const Case& c : good) EXPECT_EQ(ParseClock(c.text), c.expected) << c.text;
  // Refused are fields one past their range (24, 60), a missing seconds field, a fraction without
  // exactly two digits, a one-digit hour and other separators.
  for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "12:00", "12:00:00.5", "12:00:00.123", "1:00:00",
                          "12-00-00", "ab:cd:ef", "12:00:00,00", "", "-1:00:00"})
    EXPECT_FALSE(ParseClock(bad).has_value()) << bad;
}

TEST(ParseOptions, ReadsEveryOption) {
  // The script is needed beside --headless, which is refused on its own. A value is the word after
  // its option.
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
  // The flags are copied out because the parse result they belong to is a temporary, gone at the
  // end of this statement.
  const Options::Given none = Parse({}).options->given;
  EXPECT_FALSE(none.aspect || none.integerScaling || none.fullscreen || none.scale || none.wipe || none.keyGuide);
}

// Every on/off option has its --no- form, which counts as given (it undoes settings.ini's
// choice for the run); the last one given holds.
TEST(ParseOptions, EveryOnOffOptionHasItsNoForm) {
  struct Case {
    std::vector<const char*> arguments;
    bool on;
  };
  struct Flag {
    const char* on;
    const char* off;
    // A pointer to member lets one loop read a different bool of Options for each row.
    bool Options::*value;
    bool Options::Given::*given;  // nothing for the options settings.ini does not keep
  };
  // --headless has no row: given alone it is refused for want of a script, so its --no- form is
  // checked after the loop.
  const Flag flags[] = {
      {"--integer-scale", "--no-integer-scale", &Options::integerScaling, &Options::Given::integerScaling},
      {"--fullscreen", "--no-fullscreen", &Options::fullscreen, &Options::Given::fullscreen},
      {"--key-guide", "--no-key-guide", &Options::keyGuideAtStart, &Options::Given::keyGuide},
      {"--trace", "--no-trace", &Options::trace, nullptr},
  };
  for (const Flag& flag : flags) {
    // Both orders are tried: --trace --no-trace must end off, --no-trace --trace on.
    for (const Case& c : {Case{{flag.on}, true}, Case{{flag.off}, false}, Case{{flag.on, flag.off}, false},
                          Case{{flag.off, flag.on}, true}}) {
      ParsedOptions parsed = Parse(c.arguments);
      ASSERT_TRUE(parsed.options) << c.arguments[0];
      EXPECT_EQ((*parsed.options).*flag.value, c.on) << c.arguments.back();
      // A null member pointer must not be applied to an object, so the --trace row skips this
      // check.
      if (flag.given != nullptr) {
        EXPECT_TRUE(parsed.options->given.*flag.given) << c.arguments.back();
      }
    }
  }
  ParsedOptions window = Parse({"--no-headless"});
  ASSERT_TRUE(window.options) << "no script needed for the window";
  EXPECT_FALSE(window.options->headless);
}

TEST(ParseOptions, BadArgumentsGiveUsageAndStatusTwo) {
  // --scale takes a value, so it has no --no- form, and an on/off option accepts no value after an
  // equals sign.
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},
      {"--clock", "25:00:00"},
      {"--clock"},
      {"--aspect", "16:9"},
      {"--scale", "0"},
      {"--scale", "x"},
      {"--wipe", "slow"},
      {"--headless"},  // nothing to run
      {"extra"},
      {"--no-scale"},
      {"--no-integer-scale=maybe"},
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
  // Searching backwards from position 0 can match only at the very start, so the reason must come
  // first and the usage right after it.
  EXPECT_EQ(err.rfind("tileeng: --data: an empty name names no directory\nUsage: tileeng", 0), 0u) << err;
}

TEST(ParseOptions, WatchNamesTheSourceFolderAndIsOffUnlessGiven) {
  ParsedOptions parsed = Parse({"--watch", "my sources", "--data", "g"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->watchDirectory, std::filesystem::path("my sources"));
  EXPECT_FALSE(Parse({}).options->watchDirectory);
  std::string err;
  EXPECT_FALSE(Parse({"--watch", ""}, nullptr, &err).options);
  EXPECT_EQ(err.rfind("tileeng: --watch: an empty name names no directory\nUsage: tileeng", 0), 0u) << err;
}

TEST(ParseOptions, HelpGoesToStandardOutputWithStatusZero) {
  std::string out, err;
  ParsedOptions parsed = Parse({"--help"}, &out, &err);
  EXPECT_FALSE(parsed.options);
  // Missing options alone do not mean failure; the status tells help (0) from bad arguments (2).
  EXPECT_EQ(parsed.exitStatus, 0);
  EXPECT_NE(out.find("--script"), std::string::npos);
  EXPECT_EQ(err, "");
}

TEST(ParseOptions, VersionIsOneLineOnStandardOutputWithStatusZero) {
  // The loop deduces the list's element type from the first entry, which therefore spells it out.
  // The second entry shows that a valid option ahead of --version does not start a game.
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
