// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/item_reader.h"

#include "platform/locations.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"

namespace tileeng {

namespace {

constexpr int kEnd = -1;
constexpr int kCtrlZ = 26;
constexpr int kBlank = ' ';
constexpr int kCr = '\r';
constexpr int kLf = '\n';

int Next(ByteSource& in) {
  int b = in.Peek();
  return b == kCtrlZ ? kEnd : b;  // Ctrl-Z ends the file and stays where it is
}

void SkipBlanks(ByteSource& in) {
  while (Next(in) == kBlank) in.Advance();
}

void StartItem(ByteSource& in) {
  SkipBlanks(in);
  if (Next(in) == kEnd) RaiseRuntimeError(kInputPastEndOfFile, loc::kReadItem);
}

// After an item: blanks, then one comma, or one CR with the LF right after it.
void FinishItem(ByteSource& in) {
  SkipBlanks(in);
  int b = Next(in);
  if (b == ',') {
    in.Advance();
  } else if (b == kCr) {
    in.Advance();
    if (Next(in) == kLf) in.Advance();
  }
}

void Collect(std::string& item, int b) {
  if (item.size() >= kMaxItemLength) RaiseRuntimeError(kOutOfStringSpace, loc::kStringSpace);
  item.push_back(static_cast<char>(b));
}

std::string QuotedText(ByteSource& in) {
  std::string item;
  in.Advance();  // opening quote
  for (int b = Next(in); b != kEnd && b != '"'; b = Next(in)) {
    in.Advance();
    Collect(item, b);
  }
  if (Next(in) == '"') in.Advance();
  return item;
}

std::string PlainText(ByteSource& in) {
  std::string item;
  size_t blanks = 0;  // held back until something follows them: trailing blanks are dropped
  for (int b = Next(in); b != kEnd && b != ',' && b != kCr; b = Next(in)) {
    in.Advance();
    if (b == kLf || b == 0) continue;
    if (b == kBlank) {
      ++blanks;
      continue;
    }
    for (; blanks > 0; --blanks) Collect(item, kBlank);
    Collect(item, b);
  }
  return item;
}

}  // namespace

int16_t ReadIntegerItemFrom(ByteSource& in) {
  StartItem(in);
  std::string item;
  // A lone LF does not end the item: the digits of the next line join it.
  for (int b = Next(in); b != kEnd && b != ',' && b != kBlank && b != kCr; b = Next(in)) {
    in.Advance();
    if (b != 0) Collect(item, b);
  }
  FinishItem(in);
  std::optional<int16_t> value = IntegerItemValue(item);
  if (!value) RaiseRuntimeError(kOverflow, loc::kReadItem);
  return *value;
}

std::string ReadTextItemFrom(ByteSource& in) {
  StartItem(in);
  std::string item = Next(in) == '"' ? QuotedText(in) : PlainText(in);
  FinishItem(in);
  return item;
}

}  // namespace tileeng
