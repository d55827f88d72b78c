// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "tileeng_version.h"

namespace tileeng {
namespace {

// Turns the command line into an Options value or an exit status. CLI11 writes the flags and the
// scale straight into the result, while options with text values go into local strings first and
// are converted once the parse has succeeded. Which window settings were typed is recorded beside
// their values, so that a default can be told from a choice.
constexpr const char* kUsage =
    "Usage: tileeng [--headless --script FILE] [--clock HH:MM:SS[.cc]] [--data DIR] [--watch SRC_DIR]\n"
    "               [--aspect 4:3|square] [--[no-]integer-scale] [--[no-]fullscreen] [--scale N]\n"
    "               [--wipe paced|instant] [--[no-]key-guide] [--[no-]trace]\n"
    "       tileeng --version\n"
    "Run with --help for more information.\n";

// Accepts exactly one of two words.
CLI::Validator EitherOf(const std::string& a, const std::string& b) {
  return CLI::Validator(
      [a, b](std::string& text) {
        // CLI11 takes an empty string from a validator as acceptance and other text as the error
        // message.
        return text == a || text == b ? std::string() : "not " + a + " or " + b + ": " + text;
      },
      "");
}

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  Options options;
  // Empty means not given; aspect and wipe start as their default words, so the comparisons after
  // the parse need no special case.
  std::string script, clock, data, watch, aspect = "4:3", wipe = "paced";
  CLI::App app("tileeng: Veltmoor, BETA build .31, a tile-engine role-playing game", "tileeng");
  // The name after "!" is the negative form: it stores false, but counts as a use of the same
  // option.
  app.add_flag("--headless,!--no-headless", options.headless, "Run without a window, on virtual time, from --script");
  app.add_option("--script", script, "Replay the commands of FILE")->type_name("FILE");
  app.add_option("--clock", clock, "Time of day at start (default: 12:00:00.00 headless, the real time in the window)")
      ->type_name("HH:MM:SS[.cc]")
      ->check(CLI::Validator(
          [](std::string& text) {
            return ParseClock(text) ? std::string() : "not a time of day HH:MM:SS[.cc]: " + text;
          },
          ""));
  // An empty name is refused here because after the parse an empty string counts as no option at
  // all.
  app.add_option("--data", data, "The game directory")
      ->type_name("DIR")
      ->check(
          CLI::Validator([](std::string& text) { return text.empty() ? "an empty name names no directory" : ""; }, ""));
  app.add_option("--watch", watch, "Rebuild the game from the sources in SRC_DIR whenever one is saved, and play on")
      ->type_name("SRC_DIR")
      ->check(
          CLI::Validator([](std::string& text) { return text.empty() ? "an empty name names no directory" : ""; }, ""));
  app.add_option("--aspect", aspect, "Pixel shape in the window: the 4:3 screen of the monitor or square pixels")
      ->type_name("4:3|square")
      ->check(EitherOf("4:3", "square"));
  app.add_flag("--integer-scale,!--no-integer-scale", options.integerScaling, "Scale the screen by whole numbers only");
  app.add_flag("--fullscreen,!--no-fullscreen", options.fullscreen, "Start in full screen");
  // The default of 3 gives a window 960 pixels wide.
  app.add_option("--scale", options.scale, "Window size: 320 x N pixels wide")
      ->type_name("N")
      ->check(CLI::Range(1, 16));
  app.add_flag("--key-guide,!--no-key-guide", options.keyGuideAtStart,
               "Show the key guide at start (by default only at the first start)");
  app.add_flag("--trace,!--no-trace", options.trace, "Report key-to-screen latency on standard error");
  app.add_option("--wipe", wipe, "The battle wipe as fast as a PC of the game's day (about a second) or at once")
      ->type_name("paced|instant")
      ->check(EitherOf("paced", "instant"));
  app.footer(
      "Window options hold for this run only; the settings page (F2 in the window) changes them\n"
      "for good, in settings.ini.");
  app.set_version_flag("--version", std::string("tileeng ") + kVersionText, "Show the version and stop");

  // CLI11 also throws for help and the version, and both types derive from ParseError, so they are
  // caught before it; otherwise asking for help would end with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    err << "tileeng: " << e.what() << '\n' << kUsage;
    return {std::nullopt, 2};
  }
  if (!script.empty()) options.script = script;
  // The validator has already accepted this text, so there is a value: 06:30:00.50 is 23,400
  // seconds and 50 hundredths, stored as 23,400,500,000.
  if (!clock.empty()) options.clock = ParseClock(clock);
  if (!data.empty()) options.dataDirectory = data;
  if (!watch.empty()) options.watchDirectory = watch;
  options.squarePixels = aspect == "square";
  // The counts include the negative forms: --no-fullscreen leaves fullscreen false but
  // given.fullscreen true, which lets it override a remembered full screen.
  options.given.aspect = app.count("--aspect") > 0;
  options.given.integerScaling = app.count("--integer-scale") > 0;
  options.given.fullscreen = app.count("--fullscreen") > 0;
  options.given.scale = app.count("--scale") > 0;
  options.instantWipe = wipe == "instant";
  options.given.wipe = app.count("--wipe") > 0;
  options.given.keyGuide = app.count("--key-guide") > 0;
  // Checked here, not by the parser, so that --no-headless needs no script.
  if (options.headless && !options.script) {
    err << "tileeng: --headless requires --script\n" << kUsage;
    return {std::nullopt, 2};
  }
  return {options, 0};
}

}  // namespace tileeng
