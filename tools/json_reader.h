// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A small JSON reader for the Tiled map editor's JSON maps and tilesets (.json, .tmj, .tsj).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tileeng::datatool {

struct JsonMember;

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::optional<int64_t> integer;  // a number written without fraction or exponent, in range
  std::string string;
  std::vector<JsonValue> items;     // an array's
  std::vector<JsonMember> members;  // an object's, in order
  int line = 0;                     // where the value starts

  // The member `name` of an object, or nullptr.
  const JsonValue* Member(std::string_view name) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

// Throws ToolError "FILE:LINE: reason" for text that is not one JSON value.
JsonValue ParseJson(const std::filesystem::path& file, std::string_view text);

}  // namespace tileeng::datatool
