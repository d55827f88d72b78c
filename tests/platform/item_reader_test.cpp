// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/item_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/locations.h"
#include "raised_error.h"

namespace tileeng {
namespace {

using namespace std::string_literals;
using testing::RaisedCode;

// Feeds strings to the integer and text item readers through an in-memory byte source and checks
// the value or the error code of each read. The reads of one case share one source, so each starts
// where the one before stopped, and a wrong stopping place shows up in the next value. Further
// tests check the length limit on items and the place an error reports.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  // The cast to uint8_t keeps bytes from 0x80 up positive, so that none of them can be mistaken
  // for the -1 that marks the end. A byte 0 is returned as 0 and is not an end.
  int Peek() override { return at_ < text_.size() ? static_cast<uint8_t>(text_[at_]) : -1; }
  void Advance() override {
    // Advancing at the end changes nothing, so Peek goes on giving -1 however often a reader tries
    // to move past it.
    if (at_ < text_.size()) ++at_;
  }

 private:
  std::string text_;
  size_t at_ = 0;
};

// One read: 'I' an integer item, 'T' a text item; the value it gives, or the error it raises.
struct Read {
  // Selects the reader: 'I' calls ReadIntegerItemFrom, and any other value falls to
  // ReadTextItemFrom.
  char kind;
  std::string value;
  // 0 means that the read must succeed; value is compared only then.
  int error = 0;
};

struct ItemCase {
  const char* name;
  std::string file;
  std::vector<Read> reads;
};

Read Int(int value) { return {'I', std::to_string(value)}; }
Read Text(std::string value) { return {'T', std::move(value)}; }
Read IntError(int code) { return {'I', "", code}; }
Read TextError(int code) { return {'T', "", code}; }

TEST(ItemReader, ReadsItemsAsTheFilesHoldThem) {
  // Integers pass through a real value and round halves to even: 25D-1 is 2.5 and gives 2, while
  // 32767.5 would become 32768 and overflows. File texts holding a byte 0 need the s suffix, since
  // a plain literal would end there. Literals are split after \x1a and \0 because a digit straight
  // behind would be read as part of the escape.
  const ItemCase cases[] = {
      {"comma between", "12,34\r\n", {Int(12), Int(34), IntError(kInputPastEndOfFile)}},
      {"blanks round, line end taken", " 12 \r\n56\r\n", {Int(12), Int(56), IntError(kInputPastEndOfFile)}},
      {"saved integer", " 27 \r\n-5 \r\n", {Int(27), Int(-5)}},
      {"lone LF joins the digits", "12\n34\r\n", {Int(1234)}},
      {"empty line is 0", "\r\n7\r\n", {Int(0), Int(7)}},
      {"empty item between commas", "1,,2", {Int(1), Int(0), Int(2)}},
      {"blank ends an integer", "12 34", {Int(12), Int(34)}},
      {"CR without LF", "1\r2", {Int(1), Int(2)}},
      {"last line without line end", "9", {Int(9), IntError(kInputPastEndOfFile)}},
      {"Ctrl-Z is the end",
       "12\r\n\x1a"
       "34\r\n",
       {Int(12), IntError(kInputPastEndOfFile)}},
      {"Ctrl-Z ends an item",
       "1\x1a"
       "2",
       {Int(1), TextError(kInputPastEndOfFile)}},
      {"bytes 0 skipped",
       "1\0"
       "2\r\n"s,
       {Int(12)}},
      {"tab inside ignored", "1\t2,3", {Int(12), Int(3)}},
      {"hex and octal", "&H7FFF,&o17,&h1f,-&H10,&HFFFF", {Int(32767), Int(15), Int(31), Int(-16), IntError(kOverflow)}},
      {"ampersand alone", "&,&Q12", {Int(0), Int(0)}},
      {"exponents", "1.5E1,25D-1,1e,7E+2,.5e1,-1.25e+2", {Int(15), Int(2), Int(1), Int(700), Int(5), Int(-125)}},
      {"halves to even", "2.5,3.5,-2.5,0.5,1.5000001,-0.5", {Int(2), Int(4), Int(-2), Int(0), Int(2), Int(0)}},
      {"range ends",
       "32767,-32768,-32768.5,32767.4,32767.5",
       {Int(32767), Int(-32768), Int(-32768), Int(32767), IntError(kOverflow)}},
      {"out of range", "40000\r\n", {IntError(kOverflow)}},
      {"huge exponents", "1E99999999999999999999,0E99999999,5E-99999999999,1E5", {IntError(kOverflow)}},
      {"tiny and zero", "0E99999999,5E-99999999999,0.0000,-0,000012", {Int(0), Int(0), Int(0), Int(0), Int(12)}},
      {"type character and rest ignored", "12abc,7%,+3!,4#5,6&,1-2", {Int(12), Int(7), Int(3), Int(4), Int(6), Int(1)}},
      {"no digits", "abc,-,.,E5", {Int(0), Int(0), Int(0), Int(0)}},
      {"plain text", "Titanium Vest\r\nLeather\r\n", {Text("Titanium Vest"), Text("Leather")}},
      {"text trimmed at the end only",
       "  lead, and  trail  ,end",
       {Text("lead"), Text("and  trail"), Text("end"), TextError(kInputPastEndOfFile)}},
      {"quoted text keeps commas and line ends", "\"a, b\r\nc\",x\r\n", {Text("a, b\r\nc"), Text("x")}},
      {"after a quote the rest is the next item", "\"ab\"  cd\r\n", {Text("ab"), Text("cd")}},
      {"unterminated quote", "\"open", {Text("open"), TextError(kInputPastEndOfFile)}},
      {"text drops LF and bytes 0", "a\0b\ncd\r\n"s, {Text("abcd")}},
      {"empty text line", "\r\nx\r\n", {Text(""), Text("x")}},
      {"integer then text", " 3 \r\nSword\r\n", {Int(3), Text("Sword")}},
      {"empty file", "", {IntError(kInputPastEndOfFile), TextError(kInputPastEndOfFile)}},
      {"only blanks", "    ", {TextError(kInputPastEndOfFile)}},
  };
  for (const auto& c : cases) {
    TextSource source(c.file);
    for (size_t i = 0; i < c.reads.size(); ++i) {
      const Read& read = c.reads[i];
      std::string got;
      // Integers are compared as decimal text, so one string serves both kinds. When the read
      // raises, got stays empty and only the code counts.
      int code = RaisedCode(
          [&] { got = read.kind == 'I' ? std::to_string(ReadIntegerItemFrom(source)) : ReadTextItemFrom(source); });
      EXPECT_EQ(code, read.error) << c.name << ", read " << i;
      if (read.error == 0) {
        EXPECT_EQ(got, read.value) << c.name << ", read " << i;
      }
      // An error ends the case, so nothing is assumed about where a failed read leaves the source.
      if (code != 0) break;
    }
  }
}

TEST(ItemReader, ItemsAreBoundedInLength) {
  // One character over the limit, the shortest item that must fail; the case with exactly
  // kMaxItemLength characters must pass.
  const std::string longText(kMaxItemLength + 1, 'x');
  const std::string longDigits(kMaxItemLength + 1, '1');
  const struct {
    const char* name;
    std::string file;
    char kind;
    int error;
  } cases[] = {
      {"plain text", longText, 'T', kOutOfStringSpace},
      {"quoted text", "\"" + longText + "\"", 'T', kOutOfStringSpace},
      {"integer", longDigits, 'I', kOutOfStringSpace},
      {"longest text", std::string(kMaxItemLength, 'x'), 'T', 0},
      {"trailing blanks do not count", "x" + std::string(3 * kMaxItemLength, ' ') + "\r\n", 'T', 0},
      {"zeros do not count", "7" + std::string(3 * kMaxItemLength, '\0'), 'I', 0},
  };
  // Only what is kept counts towards the limit: an x with three times the limit in blanks behind
  // it still reads, as the blanks are trimmed, and so does a 7 followed by as many skipped bytes
  // 0.
  for (const auto& c : cases) {
    TextSource source(c.file);
    // The value read is dropped here; a code of 0 means that nothing was raised.
    int code = RaisedCode([&] {
      if (c.kind == 'I')
        ReadIntegerItemFrom(source);
      else
        ReadTextItemFrom(source);
    });
    EXPECT_EQ(code, c.error) << c.name;
  }
}

TEST(ItemReader, ErrorsNameTheReadOrTheTextStorage) {
  TextSource past("");
  auto error = testing::RaisedError([&] { ReadIntegerItemFrom(past); });
  ASSERT_TRUE(error.has_value());
  // The whole report line is compared, including the two blanks before "at address", so a change
  // to the wording or spacing of the report fails here.
  EXPECT_EQ(error->ReportLine(), "Input past end of file in module TILEENG  at address 1200:0040");
  TextSource tooLong(std::string(kMaxItemLength + 1, 'x'));
  error = testing::RaisedError([&] { ReadTextItemFrom(tooLong); });
  ASSERT_TRUE(error.has_value());
  // An item that is too long is reported at the string storage, not at the read.
  EXPECT_EQ(error->where().segment, loc::kStringSpace.segment);
}

}  // namespace
}  // namespace tileeng
