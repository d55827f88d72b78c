// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/layer_data.h"

#include <zlib.h>

#include <string>

#include "platform/text_words.h"
#include "tools/text_lines.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

// Turns the text of a map layer into its tile numbers, from CSV or from base64 that may be packed
// with zlib or gzip. DecodeLayerData chooses the route: CSV text is parsed straight to numbers,
// while base64 becomes bytes, is inflated if need be and is then joined four bytes at a time. Each
// route checks the amount against the expected count before returning, and errors carry the line
// given by the caller.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Gives 0 to 63, or -1 for a character outside the alphabet. '=' is also outside it and has to be
// handled before the call.
int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Collects six bits a character and gives out a byte whenever eight are held. "AQ==" has digits 0
// and 16: after twelve bits the upper eight make the byte 1, and the four left over are dropped.
std::vector<uint8_t> DecodeBase64(const std::filesystem::path& file, int line, std::string_view text) {
  std::vector<uint8_t> bytes;
  uint32_t bits = 0;
  int held = 0;
  int padding = 0;
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    const int digit = Base64Digit(c);
    // Once padding has begun, only more '=' or white space may follow.
    if (digit < 0 || padding > 0)
      FailAt(file, line, "the layer's base64 data holds '" + Printable(std::string_view(&c, 1)) + "'");
    // Bits already given out move up and off the top of the unsigned value; the cast below keeps
    // just the eight wanted.
    bits = (bits << 6) | static_cast<uint32_t>(digit);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes.push_back(static_cast<uint8_t>(bits >> held));
    }
  }
  // Groups of four characters leave 0 bits over, and shortened groups of two or three leave 4 or
  // 2. Six bits mean a single stray character, too little for a byte. Missing '=' signs are
  // accepted.
  if (padding > 2 || held >= 6) FailAt(file, line, "the layer's base64 data ends in the middle of a byte");
  return bytes;
}

// Exactly `size` bytes inflated from a zlib or gzip stream; more or fewer is refused.
std::vector<uint8_t> Inflate(const std::filesystem::path& file, int line, const std::vector<uint8_t>& packed, bool gzip,
                             size_t size) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header instead of its own.
  if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) FailAt(file, line, "zlib cannot start");
  std::vector<uint8_t> bytes(size + 1);  // one more, to see data past the layer's end
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = bytes.data();
  stream.avail_out = static_cast<uInt>(bytes.size());
  // All the input and room for all the output are there, so one call with Z_FINISH does the whole
  // job.
  const int status = inflate(&stream, Z_FINISH);
  const size_t produced = bytes.size() - stream.avail_out;
  // Released before the checks, because FailAt throws and would skip it. `produced` is worked out
  // first from the stream's counters.
  inflateEnd(&stream);
  const char* kind = gzip ? "gzip" : "zlib";
  // A full buffer without the stream's end means more data than the layer has room for. It is let
  // through here so that the size test below can report it as too long, not as damaged.
  if (status != Z_STREAM_END && !(status == Z_BUF_ERROR && produced == bytes.size()))
    FailAt(file, line, std::string("the layer's ") + kind + " data is damaged or cut short");
  if (produced != size)
    FailAt(file, line,
           std::string("the layer's ") + kind + " data holds " + std::to_string(produced / 4) +
               (produced > size ? " or more" : "") + " tile numbers, the layer has " + std::to_string(size / 4));
  // Drops the spare byte, leaving exactly `size`.
  bytes.pop_back();
  return bytes;
}

std::vector<uint32_t> ParseCsv(const std::filesystem::path& file, int line, std::string_view text, size_t count) {
  std::vector<uint32_t> gids;
  gids.reserve(count);
  size_t at = 0;
  for (;;) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at == text.size()) break;
    const size_t start = at;
    while (at < text.size() && text[at] != ',' && !IsSpace(text[at])) ++at;
    const std::string_view word = text.substr(start, at - start);
    std::optional<long> value = ParseDecimal(word);
    // The upper limit is the largest value that fits the 32 bits of a tile number.
    if (!value || *value < 0 || *value > 0xFFFFFFFFL)
      FailAt(file, line, "the layer's CSV data holds '" + Printable(word) + "', not a tile number");
    gids.push_back(static_cast<uint32_t>(*value));
    while (at < text.size() && IsSpace(text[at])) ++at;
    // White space alone also separates numbers, and one comma may end the list: "1,2," gives two
    // numbers.
    if (at < text.size() && text[at] == ',') ++at;
  }
  if (gids.size() != count)
    FailAt(file, line,
           "the layer's CSV data holds " + std::to_string(gids.size()) + " tile numbers, the layer has " +
               std::to_string(count));
  return gids;
}

}  // namespace

std::vector<uint32_t> DecodeLayerData(const std::filesystem::path& file, int line, std::string_view encoding,
                                      std::string_view compression, std::string_view data, size_t count) {
  if (encoding == "csv") {
    if (!compression.empty()) FailAt(file, line, "CSV layer data cannot be compressed");
    return ParseCsv(file, line, data, count);
  }
  if (encoding != "base64")
    FailAt(file, line, "layer data encoded as '" + Printable(encoding) + "': the tool reads CSV and base64");
  std::vector<uint8_t> bytes = DecodeBase64(file, line, data);
  // A tile number takes four bytes, so a layer of 100 tiles needs 400.
  const size_t size = count * 4;
  if (compression == "zlib" || compression == "gzip") {
    bytes = Inflate(file, line, bytes, compression == "gzip", size);
  } else if (compression == "zstd") {
    FailAt(file, line, "zstd-compressed layer data: the tool reads CSV, base64, base64 with zlib or with gzip");
  } else if (!compression.empty()) {
    FailAt(file, line, "layer data compressed as '" + Printable(compression) + "': the tool reads zlib and gzip");
  } else if (bytes.size() != size) {
    FailAt(file, line,
           "the layer's base64 data holds " + std::to_string(bytes.size()) + " bytes, " + std::to_string(count) +
               " tile numbers take " + std::to_string(size));
  }
  // On every path that gets here bytes holds exactly 4 * count bytes, which the indexing below
  // relies on.
  std::vector<uint32_t> gids(count);
  // Lowest byte first, whatever the host's byte order: 01 00 00 80 gives 0x80000001. The casts
  // come before the shifts because a plain byte would widen to a signed int, and shifting by 24
  // could reach its sign bit.
  for (size_t i = 0; i < count; ++i)
    gids[i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
              static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
  return gids;
}

}  // namespace tileeng::datatool
