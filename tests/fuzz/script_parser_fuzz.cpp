// The replay-script parser on any text: a script or a message "FILE:LINE: reason" naming a
// line of the text, never both; every command in range and in line order.
#include <algorithm>

#include "fuzz_support.h"
#include "platform/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tileeng;
  using namespace tileeng::fuzz;
  const std::string_view text = AsText({data, size});
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::string error;
  std::optional<Script> script = ParseScript(text, "fuzz.txt", &error);
  if (!script) {
    FUZZ_CHECK(error.starts_with("fuzz.txt:"));
    const int line = std::atoi(error.c_str() + 9);
    FUZZ_CHECK(line >= 1 && line <= lines);
    return 0;
  }
  FUZZ_CHECK(error.empty());
  int previous = 0;
  for (const ScriptCommand& command : script->commands) {
    FUZZ_CHECK(command.line > previous && command.line <= lines);
    previous = command.line;
    FUZZ_CHECK(command.count >= 0 && command.waitMicros >= 0);
  }
  return 0;
}
