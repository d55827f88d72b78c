#include "tools/map_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;

std::optional<int16_t> InRange(double value) {
  const double rounded = std::nearbyint(value);  // the default rounding: halves to even
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
  return static_cast<int16_t>(rounded);
}

std::optional<int16_t> ConvertRadix(const std::string& digits, int radix) {
  unsigned long value = 0;
  for (char c : digits) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : radix;
    if (digit >= radix) break;
    value = value * static_cast<unsigned long>(radix) + static_cast<unsigned long>(digit);
    if (value > 0xFFFF) return std::nullopt;
  }
  return static_cast<int16_t>(static_cast<uint16_t>(value));  // &HFFFF is -1
}

}  // namespace

std::optional<int16_t> ConvertIntegerItem(const std::string& item) {
  std::string text;
  for (char c : item)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text += c;
  if (text.size() >= 2 && text[0] == '&') {
    const char radix = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
    if (radix == 'H') return ConvertRadix(text.substr(2), 16);
    if (radix == 'O') return ConvertRadix(text.substr(2), 8);
  }
  // The longest prefix of the form [sign] digits [. digits] [E|D [sign] digits].
  std::string number;
  size_t at = 0;
  auto take = [&](auto accept) {
    while (at < text.size() && accept(static_cast<unsigned char>(text[at]))) number += text[at++];
  };
  auto isDigit = [](unsigned char c) { return std::isdigit(c) != 0; };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
  take(isDigit);
  if (at < text.size() && text[at] == '.') {
    number += text[at++];
    take(isDigit);
  }
  if (at < text.size() && std::strchr("EeDd", text[at]) != nullptr) {
    std::string exponent = "e";
    size_t after = at + 1;
    if (after < text.size() && (text[after] == '+' || text[after] == '-')) exponent += text[after++];
    const size_t digitsFrom = after;
    while (after < text.size() && isDigit(static_cast<unsigned char>(text[after]))) exponent += text[after++];
    if (after > digitsFrom) number += exponent;
  }
  return InRange(std::strtod(number.c_str(), nullptr));  // no digits: 0
}

std::optional<int16_t> IntegerItems::Next(bool* overflow) {
  while (!AtEnd() && bytes_[at_] == ' ') ++at_;
  if (AtEnd()) return std::nullopt;
  std::string item;
  bool endedAtComma = false;
  while (!AtEnd()) {
    const uint8_t byte = bytes_[at_];
    if (byte == ',') {
      endedAtComma = true;
      ++at_;
      break;
    }
    if (byte == ' ' || byte == kCarriageReturn) break;
    if (byte != 0) item += static_cast<char>(byte);
    ++at_;
  }
  if (!endedAtComma) {
    while (!AtEnd() && bytes_[at_] == ' ') ++at_;
    if (!AtEnd() && bytes_[at_] == ',') {
      ++at_;
    } else if (!AtEnd() && bytes_[at_] == kCarriageReturn) {
      ++at_;
      if (!AtEnd() && bytes_[at_] == kLineFeed) ++at_;
    }
  }
  std::optional<int16_t> value = ConvertIntegerItem(item);
  *overflow = !value;
  return value.value_or(0);
}

std::string MapFileText(const MapArea& map) {
  std::string text = std::to_string(map.rows) + "\r\n" + std::to_string(map.columns) + "\r\n";
  for (int row = 1; row <= map.rows; ++row) {
    for (int column = 1; column <= map.columns; ++column) {
      if (column > 1) text += ',';
      text += std::to_string(map.cells.TileCode(column, row));
    }
    text += "\r\n";
  }
  return text;
}

MapArea ParseMapFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  IntegerItems items(bytes);
  int itemsRead = 0;
  auto next = [&](const char* what) -> int16_t {
    bool overflow = false;
    std::optional<int16_t> value = items.Next(&overflow);
    if (!value) FailIn(file, std::string("the file ends too soon, before ") + what);
    ++itemsRead;
    if (overflow) FailIn(file, "item " + std::to_string(itemsRead) + " is outside -32768 to 32767");
    return *value;
  };
  MapArea map;
  map.rows = next("the number of rows");
  map.columns = next("the number of columns");
  auto requireSide = [&](int value, const char* what) {
    if (value < 1 || value > kMaxMapSide)
      FailIn(file, std::to_string(value) + " " + what + ", a map has 1 to 100");
  };
  requireSide(map.rows, "rows");
  requireSide(map.columns, "columns");
  const int expected = 2 + map.rows * map.columns;
  for (int row = 1; row <= map.rows; ++row) {
    for (int column = 1; column <= map.columns; ++column) {
      bool overflow = false;
      std::optional<int16_t> code = items.Next(&overflow);
      if (!code)
        FailIn(file, "the file ends too soon: " + std::to_string(itemsRead) + " of " + std::to_string(expected) +
                         " items (" + std::to_string(map.rows) + " rows of " + std::to_string(map.columns) +
                         " codes)");
      ++itemsRead;
      if (overflow)
        FailIn(file, "the code of column " + std::to_string(column) + ", row " + std::to_string(row) +
                         " is outside -32768 to 32767");
      map.cells.SetTileCode(column, row, *code);
    }
  }
  return map;
}

}  // namespace tileeng::datatool
