// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/xml_reader.h"

#include <cstdint>
#include <optional>

#include "platform/text_words.h"
#include "tools/text_lines.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

// Deeper nesting than any map has stops the reader before it runs out of stack.
constexpr int kMaxDepth = 64;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Bytes from 0x80 up count as name characters, so UTF-8 names pass whole without being decoded.
// The cast is needed where char is signed, as such bytes would be negative there.
bool IsNameChar(char c) {
  return c == '_' || c == ':' || c == '-' || c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
}

class XmlParser {
 public:
  XmlParser(const std::filesystem::path& file, std::string_view text) : file_(file), text_(text) {}

  XmlElement Document() {
    if (LooksAt("\xEF\xBB\xBF")) Advance(3);  // a UTF-8 byte order mark
    SkipMisc();
    if (AtEnd() || Peek() != '<') Fail("no root element");
    XmlElement root = Element(0);
    SkipMisc();
    if (!AtEnd()) Fail("text after the root element");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { FailAt(file_, line_, reason); }
  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek() const { return text_[at_]; }
  // Near the end substr returns a shorter view, which simply doesn't match. It would throw for at_
  // beyond the size, but Advance never moves past it.
  bool LooksAt(std::string_view what) const { return text_.substr(at_, what.size()) == what; }
  // All movement through the text goes through here, which keeps line_ in step with at_ for the
  // error messages.
  void Advance(size_t count = 1) {
    for (size_t i = 0; i < count && at_ < text_.size(); ++i)
      if (text_[at_++] == '\n') ++line_;
  }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) Advance();
  }
  // Up to and past `end`; what lay before it.
  std::string_view Until(std::string_view end, const char* what) {
    // The search fails before anything is consumed, so the error names the line where the
    // unfinished part was being read, not the last line of the file. The returned view points into
    // text_ and needs the caller's text to stay alive.
    const size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) Fail(std::string("unfinished ") + what);
    const std::string_view inside = text_.substr(at_, found - at_);
    Advance(found - at_ + end.size());
    return inside;
  }

  // Declarations, comments, processing instructions and blanks outside the root element.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (LooksAt("<?")) {
        Until("?>", "processing instruction");
      } else if (LooksAt("<!--")) {
        Until("-->", "comment");
      } else if (LooksAt("<!DOCTYPE")) {
        Until(">", "DOCTYPE");
      } else {
        return;
      }
    }
  }

  std::string Name() {
    const size_t start = at_;
    while (!AtEnd() && IsNameChar(Peek())) Advance();
    if (at_ == start) Fail("a name is missing");
    return std::string(text_.substr(start, at_ - start));
  }

  // An entity after its "&": "&lt;", "&#65;", "&#x41;" and the others XML defines.
  void Entity(std::string& out) {
    const std::string_view name = Until(";", "entity");
    if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "amp") {
      out += '&';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      uint32_t code = 0;
      for (char c : digits) {
        const int digit = c >= '0' && c <= '9'          ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        // Testing code before the multiplication keeps it within 32 bits however many digits
        // follow: at most 0x10FFFF * 16 + 15. "&#x41;" runs 4, then 4 * 16 + 1 = 65, an "A".
        if (digit < 0 || code > 0x10FFFF) Fail("bad character reference '&" + Printable(name) + ";'");
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
      }
      // The loop tests the value before each digit, so the value after the last one is checked
      // here. "&#x;" has no digits and fails here too.
      if (digits.empty() || code == 0 || code > 0x10FFFF) Fail("bad character reference '&" + Printable(name) + ";'");
      AppendUtf8(out, code);
    } else {
      Fail("unknown entity '&" + Printable(name) + ";'");
    }
  }

  // Either quote character may open the value and only the same one closes it, so the other can
  // stand inside. Blanks and line ends are kept as they are.
  std::string AttributeValue() {
    if (AtEnd() || (Peek() != '"' && Peek() != '\'')) Fail("an attribute value must be quoted");
    const char quote = Peek();
    Advance();
    std::string value;
    while (!AtEnd() && Peek() != quote) {
      if (Peek() == '<') Fail("'<' inside an attribute value");
      if (Peek() == '&') {
        Advance();
        Entity(value);
      } else {
        value += Peek();
        Advance();
      }
    }
    if (AtEnd()) Fail("unfinished attribute value");
    Advance();
    return value;
  }

  XmlElement Element(int depth) {
    // Element and Content call each other once per level, so this bounds the recursion. The root
    // is depth 0; depth 64 is still read and 65 fails.
    if (depth > kMaxDepth) Fail("elements nested more than 64 deep");
    XmlElement element;
    element.line = line_;
    Advance();  // '<'
    element.name = Name();
    for (;;) {
      // Noted before the blanks are skipped, but tested only once "/>" and ">" are ruled out: <a/>
      // needs no blank, while <a x="1"y="2"> fails at y.
      const bool spaced = !AtEnd() && IsSpace(Peek());
      SkipSpace();
      if (AtEnd()) Fail("unfinished start tag <" + element.name + ">");
      if (LooksAt("/>")) {
        Advance(2);
        return element;
      }
      if (Peek() == '>') {
        Advance();
        break;
      }
      if (!spaced) Fail("attributes must be separated by blanks");
      std::string name = Name();
      SkipSpace();
      if (AtEnd() || Peek() != '=') Fail("attribute '" + name + "' without a value");
      Advance();
      SkipSpace();
      // Attribute returns the first match, so a repeated name would otherwise be hidden behind the
      // earlier one.
      if (element.Attribute(name)) Fail("attribute '" + name + "' given twice");
      element.attributes.emplace_back(std::move(name), AttributeValue());
    }
    Content(element, depth);
    return element;
  }

  // Reads up to and including the end tag of `element`. The longer openings are tested before the
  // plain '<', which would otherwise take a comment or end tag for a child. Text pieces are joined
  // across whatever stands between them: "a<!-- x -->b" gives "ab".
  void Content(XmlElement& element, int depth) {
    for (;;) {
      if (AtEnd()) Fail("<" + element.name + "> is never closed");
      if (LooksAt("</")) {
        Advance(2);
        const std::string name = Name();
        if (name != element.name) Fail("</" + name + "> closes <" + element.name + ">");
        SkipSpace();
        if (AtEnd() || Peek() != '>') Fail("unfinished end tag </" + name + ">");
        Advance();
        return;
      }
      if (LooksAt("<!--")) {
        Until("-->", "comment");
      } else if (LooksAt("<![CDATA[")) {
        Advance(9);
        // Taken as it stands, without resolving entities: "&lt;" in a CDATA section stays four
        // characters.
        element.text += Until("]]>", "CDATA section");
      } else if (LooksAt("<?")) {
        Until("?>", "processing instruction");
      } else if (Peek() == '<') {
        element.children.push_back(Element(depth + 1));
      } else if (Peek() == '&') {
        Advance();
        Entity(element.text);
      } else {
        element.text += Peek();
        Advance();
      }
    }
  }

  // A reference and a view, not copies: the parser must not outlive the arguments of ParseXml,
  // where it exists for a single expression. The returned tree owns its strings.
  const std::filesystem::path& file_;
  std::string_view text_;
  size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

const std::string* XmlElement::Attribute(std::string_view attribute) const {
  for (const auto& [key, value] : attributes)
    if (key == attribute) return &value;
  return nullptr;
}

const XmlElement* XmlElement::Child(std::string_view child) const {
  for (const XmlElement& element : children)
    if (element.name == child) return &element;
  return nullptr;
}

XmlElement ParseXml(const std::filesystem::path& file, std::string_view text) {
  return XmlParser(file, text).Document();
}

}  // namespace tileeng::datatool
