// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The item reader of sequential input files: integer and text items separated by commas,
// blanks and line ends.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tileeng {

// Bytes of a file in order. Peek returns the next byte without taking it, or -1 at the end.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int Peek() = 0;
  virtual void Advance() = 0;
};

// The bytes of a buffer in memory, for reading items without a file.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int Peek() override { return at_ < bytes_.size() ? bytes_[at_] : -1; }
  void Advance() override {
    if (at_ < bytes_.size()) ++at_;
  }
  size_t Position() const { return at_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// The longest text an item may collect; a longer one is "Out of string space".
inline constexpr size_t kMaxItemLength = 32767;

// Both raise 62 "Input past end of file" when the file ends before the item starts (byte 26,
// Ctrl-Z, ends it too); an integer out of range raises 6 "Overflow".
int16_t ReadIntegerItemFrom(ByteSource& in);
std::string ReadTextItemFrom(ByteSource& in);

}  // namespace tileeng
