// SPDX-License-Identifier: GPL-2.0-or-later
// The replay-script parser on any text: a script or a message "FILE:LINE: reason" naming a
// line of the text, never both; every command in range and in line order.
#include <algorithm>

#include "fuzz_support.h"
#include "script/script.h"

TILEENG_FUZZ_TARGET(bytes) {
  const std::string_view text = AsText(bytes);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  Result<Script> script = ParseScript(text, "fuzz.txt");
  if (!script) {
    const std::string& error = script.error().message;
    FUZZ_CHECK(error.starts_with("fuzz.txt:"));
    const int line = std::atoi(error.c_str() + 9);
    FUZZ_CHECK(line >= 1 && line <= lines);
    // A message shows the words of the script, never a raw control byte of them.
    FUZZ_CHECK(std::none_of(error.begin(), error.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
    return;
  }
  int previous = 0;
  for (const ScriptCommand& command : script->commands) {
    FUZZ_CHECK(command.line > previous && command.line <= lines);
    previous = command.line;
    FUZZ_CHECK(command.Count() >= 0 && command.WaitMicros() >= 0);
  }
}
