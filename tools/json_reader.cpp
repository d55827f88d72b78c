// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/json_reader.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "tools/text_lines.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

// Parses JSON text into a tree of JsonValue by recursive descent. Document reads one value and
// refuses anything but white space after it; Value picks the kind by the first character and calls
// itself for nested entries. The methods share one read position and one line counter, and the
// first error ends the parse by way of Fail. Depth is bounded because every level of nesting takes
// another round of calls on the stack.
constexpr int kMaxDepth = 64;

// Holds the path by reference and the text as a view, so both must outlive the parser. One parser
// reads one text.
class JsonParser {
 public:
  JsonParser(const std::filesystem::path& file, std::string_view text) : file_(file), text_(text) {}

  JsonValue Document() {
    // Skipped only at the very start; anywhere else these bytes are not white space and fail as a
    // value.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a UTF-8 byte order mark
    JsonValue value = Value(0);
    SkipSpace();
    if (at_ < text_.size()) Fail("text after the JSON value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { FailAt(file_, line_, reason); }
  // The '\0' at the end spares callers a bounds test, but a zero byte in the text looks the same.
  // Where the difference matters, at_ is compared with the size.
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  // The one place where lines are counted, so whatever may step over a newline has to go through
  // here. Does nothing at the end of the text.
  void Advance() {
    if (at_ < text_.size() && text_[at_++] == '\n') ++line_;
  }
  void SkipSpace() {
    while (at_ < text_.size() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) Advance();
  }
  void Expect(char c) {
    SkipSpace();
    if (Peek() != c) Fail(std::string("'") + c + "' expected");
    Advance();
  }
  // Moves on only when the whole word matches. It bypasses Advance, so the word must not contain a
  // newline. What follows is not looked at: "truex" reads as true, and the caller then fails on
  // the x.
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // After the opening bracket at hand: the comma-separated entries up to `close`, each read by
  // `entry`.
  template <typename Entry>
  void Entries(char close, Entry entry) {
    Advance();
    SkipSpace();
    if (Peek() == close) {
      Advance();
      return;
    }
    // After a comma another entry must follow, so "[1,]" fails when Value meets the bracket.
    for (;;) {
      entry();
      SkipSpace();
      if (Peek() != ',') break;
      Advance();
    }
    Expect(close);
  }

  JsonValue Value(int depth) {
    // The outermost value has depth 0, and each array or object adds one for its entries.
    if (depth > kMaxDepth) Fail("values nested more than 64 deep");
    SkipSpace();
    JsonValue value;
    // Taken after the white space, so it is the line of the value itself and not of the comma or
    // colon before it.
    value.line = line_;
    const char c = Peek();
    if (c == '{') {
      value.kind = JsonValue::Kind::Object;
      Entries('}', [&] {
        SkipSpace();
        if (Peek() != '"') Fail("a member name in quotes expected");
        std::string name = String();
        Expect(':');
        // Members are kept in the order written and repeated names are not merged.
        value.members.push_back({std::move(name), Value(depth + 1)});
      });
      return value;
    }
    if (c == '[') {
      value.kind = JsonValue::Kind::Array;
      Entries(']', [&] { value.items.push_back(Value(depth + 1)); });
      return value;
    }
    if (c == '"') {
      value.kind = JsonValue::Kind::String;
      value.string = String();
      return value;
    }
    if (Word("true")) {
      value.kind = JsonValue::Kind::Bool;
      value.boolean = true;
      return value;
    }
    if (Word("false")) {
      value.kind = JsonValue::Kind::Bool;
      return value;
    }
    // A fresh JsonValue is already of kind Null, so there is nothing to set.
    if (Word("null")) return value;
    if (c == '-' || (c >= '0' && c <= '9')) return Number(value);
    Fail(at_ < text_.size() ? "not a JSON value" : "the text ends where a value should be");
  }

  JsonValue Number(JsonValue value) {
    const size_t start = at_;
    // Takes a run of digits and insists on at least one, which refuses "-", "1." and "1e".
    auto digits = [&] {
      const size_t from = at_;
      while (Peek() >= '0' && Peek() <= '9') Advance();
      if (at_ == from) Fail("a digit expected in a number");
    };
    if (Peek() == '-') Advance();
    digits();
    bool whole = true;
    if (Peek() == '.') {
      whole = false;
      Advance();
      digits();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      whole = false;
      Advance();
      if (Peek() == '+' || Peek() == '-') Advance();
      digits();
    }
    // strtod needs a terminated string, which a view into the middle of the text is not.
    const std::string text(text_.substr(start, at_ - start));
    value.kind = JsonValue::Kind::Number;
    value.number = std::strtod(text.c_str(), nullptr);
    int64_t integer = 0;
    // Stays empty for "1.0" and "1e3", and for whole numbers beyond 64 bits, where from_chars
    // reports an error. `number` is set in all these cases.
    if (whole && std::from_chars(text.data(), text.data() + text.size(), integer).ec == std::errc())
      value.integer = integer;
    return value;
  }

  uint32_t Hex4() {
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) Fail("\\u needs four hexadecimal digits");
      // Each digit shifts the earlier ones up by four bits: "0041" goes 0, 0, 4, 4 * 16 + 1 = 65.
      code = code * 16 + static_cast<uint32_t>(digit);
      Advance();
    }
    return code;
  }

  std::string String() {
    Advance();  // '"'
    std::string out;
    for (;;) {
      // Must come before Peek is trusted, as its '\0' would otherwise be reported as a control
      // character.
      if (at_ >= text_.size()) Fail("unfinished string");
      const char c = Peek();
      if (c == '"') {
        Advance();
        return out;
      }
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
      // count as control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character inside a string");
      Advance();
      if (c != '\\') {
        out += c;
        continue;
      }
      const char escape = Peek();
      Advance();
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          out += escape;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t code = Hex4();
          if (code >= 0xD800 && code < 0xDC00 && Word("\\u")) {
            const uint32_t low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("a lone surrogate in \\u escapes");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xD800 && code <= 0xDFFF) {
            Fail("a lone surrogate in \\u escapes");
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          Fail("unknown escape in a string");
      }
    }
  }

  const std::filesystem::path& file_;
  std::string_view text_;
  size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

// Searches in order, so the first of several equal names wins. A value that is not an object has
// no members and gives nullptr. The pointer is into this value and lasts only as long as its
// member list is left alone.
const JsonValue* JsonValue::Member(std::string_view name) const {
  for (const auto& [key, value] : members)
    if (key == name) return &value;
  return nullptr;
}

JsonValue ParseJson(const std::filesystem::path& file, std::string_view text) {
  return JsonParser(file, text).Document();
}

}  // namespace tileeng::datatool
