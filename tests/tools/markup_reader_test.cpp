// SPDX-License-Identifier: GPL-2.0-or-later
// The small XML and JSON readers of the Tiled files: what editors write reads as written, and
// what is not well formed is refused at its line.
#include <gtest/gtest.h>

#include "tools/json_reader.h"
#include "tools/tool_error.h"
#include "tools/xml_reader.h"

namespace tileeng::datatool::testing {
namespace {

// Runs one bad input through a parser and compares the whole message, file name and line included.
// Only a ToolError is caught; another exception type leaves the function and fails the test. The
// failure for accepted text is not fatal, so a loop over cases goes on.
template <typename Parse>
void ExpectRefused(Parse parse, const char* text, const char* message) {
  SCOPED_TRACE(text);
  try {
    parse(text);
    ADD_FAILURE() << "accepted";
  } catch (const ToolError& error) {
    EXPECT_STREQ(error.what(), message);
  }
}

TEST(XmlReader, ReadsElementsAttributesTextAndEntities) {
  const XmlElement root = ParseXml("m.tmx",
                                   "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE map>\n<!-- made by hand -->\n"
                                   "<map a='1 &lt; 2' b=\"&quot;&amp;&apos;\">\n"
                                   " <layer name=\"Land &#38; sea &#xE9;\"/>\n"
                                   " <data>1,<!-- skip -->2<![CDATA[,<3>]]>&gt;</data>\n"
                                   "</map>\n");
  EXPECT_EQ(root.name, "map");
  EXPECT_EQ(root.line, 4);
  EXPECT_EQ(*root.Attribute("a"), "1 < 2");
  EXPECT_EQ(*root.Attribute("b"), "\"&'");
  EXPECT_EQ(root.Attribute("c"), nullptr);
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(*root.Child("layer")->Attribute("name"), "Land & sea \xC3\xA9");
  EXPECT_EQ(root.Child("layer")->line, 5);
  // Four pieces join into one text: "1,", then "2" after the dropped comment, then ",<3>" taken
  // raw from the CDATA section, then ">" from the entity.
  EXPECT_EQ(root.Child("data")->text, "1,2,<3>>");
}

TEST(XmlReader, RefusesWhatIsNotWellFormedAtItsLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "m.tmx:1: no root element"},
      {"<map>\n<a></b>\n</map>", "m.tmx:2: </b> closes <a>"},
      {"<map>\n<a>", "m.tmx:2: <a> is never closed"},
      {"<map a=1/>", "m.tmx:1: an attribute value must be quoted"},
      {"<map a='1' a='2'/>", "m.tmx:1: attribute 'a' given twice"},
      {"<map a='1'b='2'/>", "m.tmx:1: attributes must be separated by blanks"},
      {"<map>&#0;</map>", "m.tmx:1: bad character reference '&#0;'"},
      {"<map>&#x110000;</map>", "m.tmx:1: bad character reference '&#x110000;'"},
      {"<map/>\n<map/>", "m.tmx:2: text after the root element"},
      {"<map>\n<!-- never ends", "m.tmx:2: unfinished comment"},
  };
  for (const auto& c : cases) ExpectRefused([](const char* text) { ParseXml("m.tmx", text); }, c.text, c.message);
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "<a>";
  EXPECT_THROW(ParseXml("m.tmx", deep), ToolError);
}

TEST(JsonReader, ReadsEveryKindOfValue) {
  const JsonValue root = ParseJson(
      "m.json",
      "{\"n\": -12, \"f\": 1.5e2, \"big\": 4294967295, \"s\": \"a\\\"\\\\\\/\\n\\u00e9\\ud83d\\ude00\",\n"
      " \"t\": true, \"no\": false, \"z\": null, \"list\": [1, [], {}]}");
  ASSERT_EQ(root.kind, JsonValue::Kind::Object);
  EXPECT_EQ(*root.Member("n")->integer, -12);
  // 1.5e2 is the whole number 150, yet a number written with a fraction or exponent sets no
  // integer and is read through number.
  EXPECT_FALSE(root.Member("f")->integer);
  EXPECT_EQ(root.Member("f")->number, 150.0);
  // This is 2^32 - 1, past a signed 32-bit int, so the integer member has to be wider than that.
  EXPECT_EQ(*root.Member("big")->integer, 4294967295LL);
  EXPECT_EQ(root.Member("s")->string, "a\"\\/\n\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_TRUE(root.Member("t")->boolean);
  // The kind is checked as well as the value, since a false boolean alone would not tell false
  // from a value of another kind.
  EXPECT_EQ(root.Member("no")->kind, JsonValue::Kind::Bool);
  EXPECT_FALSE(root.Member("no")->boolean);
  EXPECT_EQ(root.Member("z")->kind, JsonValue::Kind::Null);
  ASSERT_EQ(root.Member("list")->items.size(), 3u);
  EXPECT_EQ(root.Member("list")->items[1].kind, JsonValue::Kind::Array);
  EXPECT_EQ(root.Member("list")->line, 2);
  EXPECT_EQ(root.Member("missing"), nullptr);
}

TEST(JsonReader, RefusesWhatIsNotJsonAtItsLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "m.json:1: the text ends where a value should be"},
      {"{\"a\": 1,}", "m.json:1: a member name in quotes expected"},
      {"[1,\n2", "m.json:2: ']' expected"},
      {"\"open", "m.json:1: unfinished string"},
      {"\"\\ud800\"", "m.json:1: a lone surrogate in \\u escapes"},
      {"\"\\q\"", "m.json:1: unknown escape in a string"},
      {"-", "m.json:1: a digit expected in a number"},
      {"1 2", "m.json:1: text after the JSON value"},
      {"nul", "m.json:1: not a JSON value"},
  };
  for (const auto& c : cases) ExpectRefused([](const char* text) { ParseJson("m.json", text); }, c.text, c.message);
}

}  // namespace
}  // namespace tileeng::datatool::testing
