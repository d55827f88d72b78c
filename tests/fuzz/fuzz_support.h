// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the fuzz targets share: a scratch game directory on a RAM disk where there is one,
// files written from the fuzz input, a byte source over memory, map comparison, and the check
// that turns a broken promise into a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/world_map.h"
#include "platform/item_reader.h"
#include "platform/runtime_error.h"

namespace tileeng::fuzz {

// A finding: the message, then abort, which libFuzzer reports with the input that caused it.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
  std::abort();
}
#define FUZZ_CHECK(condition)                                                \
  do {                                                                       \
    if (!(condition)) ::tileeng::fuzz::Fail(#condition, __FILE__, __LINE__); \
  } while (false)

// The target's entry: the block that follows runs on each input as `std::span<const uint8_t>
// NAME`, inside this namespace. libFuzzer's entry always returns 0; a finding aborts.
#define TILEENG_FUZZ_TARGET(name)                                           \
  namespace tileeng::fuzz {                                                 \
  static void TestOneInput(std::span<const uint8_t> name);                  \
  }                                                                         \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    ::tileeng::fuzz::TestOneInput(std::span<const uint8_t>(data, size));    \
    return 0;                                                               \
  }                                                                         \
  void ::tileeng::fuzz::TestOneInput(std::span<const uint8_t> name)

// The tool's result on an input named `name`, or nothing when the tool refused it, with a
// message that starts with the name as every refusal of the data tool must. `Error` is the
// tool's error type; a `work` that returns nothing gives true when it ran through.
template <typename Error, typename Work>
auto ResultOrRefusal(std::string_view name, Work work) {
  using Result = decltype(work());
  constexpr bool kReturnsNothing = std::is_void_v<Result>;
  using Optional = std::optional<std::conditional_t<kReturnsNothing, bool, Result>>;
  try {
    if constexpr (kReturnsNothing) {
      work();
      return Optional(true);
    } else {
      return Optional(work());
    }
  } catch (const Error& error) {
    FUZZ_CHECK(std::string_view(error.what()).starts_with(std::string(name) + ":"));
    return Optional();
  }
}

// A directory of this process for the files a target reads, removed when the process ends.
inline const std::filesystem::path& ScratchDirectory() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
    std::filesystem::path made = base / ("tileeng-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(made, ec);
    std::filesystem::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDirectory(), ignored);
    });
    return made;
  }();
  return dir;
}

inline void WriteInput(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write the scratch file", __FILE__, __LINE__);
}

inline std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

using MemorySource = MemoryByteSource;

// Whether `error` is one a reader of outside input may end the program with: the file ends
// early, a number is out of range, or a text outgrows string space.
inline bool IsReaderError(const RuntimeError& error) {
  return error.code() == kInputPastEndOfFile || error.code() == kOverflow || error.code() == kOutOfStringSpace;
}

// Whether two maps hold the same code in every cell of the grid.
inline bool SameCells(const WorldMap& a, const WorldMap& b) {
  for (int column = kMapFirstIndex; column <= kMapLastIndex; ++column)
    for (int row = kMapFirstIndex; row <= kMapLastIndex; ++row)
      if (a.TileCode(column, row) != b.TileCode(column, row)) return false;
  return true;
}

}  // namespace tileeng::fuzz
