// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A small XML reader for the files of the Tiled map editor (.tmx maps, .tsx tilesets):
// elements, attributes, text and the character entities. Declarations, comments, processing
// instructions and a DOCTYPE are skipped; CDATA sections are text.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tileeng::datatool {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;
  std::string text;  // the character data directly inside, entities resolved
  int line = 0;      // where the start tag is

  // The value of the attribute `name`, or nullptr.
  const std::string* Attribute(std::string_view attribute) const;
  // The first child element named `child`, or nullptr.
  const XmlElement* Child(std::string_view child) const;
};

// The document's root element. Throws ToolError "FILE:LINE: reason" for a document that is not
// well formed.
XmlElement ParseXml(const std::filesystem::path& file, std::string_view text);

}  // namespace tileeng::datatool
