// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/unsaved_play.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/item_reader.h"
#include "platform/runtime_error.h"

namespace tileeng {
namespace {

// No slot file the game writes comes near this; a larger file is read no further.
constexpr size_t kSlotFileLimit = 64 * 1024;

// Nothing comes back both for a file that cannot be opened and for one over the limit; an empty
// file gives an empty vector instead.
std::optional<std::vector<uint8_t>> ReadSmallFile(const std::filesystem::path& file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return std::nullopt;
  // The spare byte tells a full file from a longer one without asking for its size: 65536 bytes
  // read is accepted, 65537 means the file goes past the limit.
  std::vector<uint8_t> bytes(kSlotFileLimit + 1);
  const size_t read = std::fread(bytes.data(), 1, bytes.size(), in);
  std::fclose(in);
  if (read > kSlotFileLimit) return std::nullopt;
  bytes.resize(read);
  return bytes;
}

}  // namespace

bool SameSavedFields(const GameState& a, const GameState& b) {
  return a.viewX == b.viewX && a.viewY == b.viewY && a.facing == b.facing && a.hp == b.hp && a.mp == b.mp &&
         a.novecks == b.novecks && a.experience == b.experience && a.armorName == b.armorName &&
         a.weaponName == b.weaponName;
}

std::optional<GameState> SavedFieldsOf(std::span<const uint8_t> bytes, const GameState& base) {
  MemoryByteSource in(bytes);
  GameState read = base;
  try {
    // Each read takes the next item from the same source, so the order of these lines is the
    // layout of the file.
    read.viewX = ReadIntegerItemFrom(in);
    read.viewY = ReadIntegerItemFrom(in);
    read.facing = ReadIntegerItemFrom(in);
    read.hp = ReadIntegerItemFrom(in);
    read.mp = ReadIntegerItemFrom(in);
    read.novecks = ReadIntegerItemFrom(in);
    read.experience = ReadIntegerItemFrom(in);
    read.armorName = ReadTextItemFrom(in);
    read.weaponName = ReadTextItemFrom(in);
    // The value is dropped, but a RuntimeError here still rejects the bytes.
    ReadIntegerItemFrom(in);  // reserved
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
  return read;
}

bool PlayUnsaved(const GameState& now, const GameState& start, const std::filesystem::path& savedFolder) {
  // Decided before any slot file is opened.
  if (SameSavedFields(now, start)) return false;
  for (char slot = '1'; slot <= '5'; ++slot) {
    const std::optional<std::vector<uint8_t>> bytes = ReadSmallFile(savedFolder / (std::string(1, slot) + ".gsv"));
    if (!bytes) continue;
    // The base does not sway the answer: every field compared below has been overwritten from the
    // file.
    const std::optional<GameState> kept = SavedFieldsOf(*bytes, now);
    if (kept && SameSavedFields(now, *kept)) return false;
  }
  return true;
}

}  // namespace tileeng
