// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A small, complete game directory for tests: a map given as rows of tile codes, 47 images
// (each tile a solid colour of its own, each hero picture a 4 x 4 block over its mask), a
// palette file and a battle picture.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/loaders.h"
#include "platform/block_file.h"

namespace tileeng::testing {

// Colour of the solid tile image in `slot` (0..30) and of the hero picture in slot 31..38.
inline uint8_t FixtureSlotColour(int slot) { return static_cast<uint8_t>(100 + slot); }

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
}

inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
inline std::string ReadFileText(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = ReadFileBytes(file);
  return {bytes.begin(), bytes.end()};
}

// Map file text: rows, columns, then the codes row by row (comma separated, CR LF line ends).
inline std::string MapText(const std::vector<std::vector<int>>& rows) {
  std::string text = std::to_string(rows.size()) + "\r\n" + std::to_string(rows.empty() ? 0 : rows[0].size()) + "\r\n";
  for (const auto& row : rows) {
    for (size_t c = 0; c < row.size(); ++c) text += (c ? "," : "") + std::to_string(row[c]);
    text += "\r\n";
  }
  return text;
}

// A map of `size` x `size` grass (code 1); tests change single cells of it as they need.
inline std::vector<std::vector<int>> GrassMap(int size = 60) {
  return std::vector<std::vector<int>>(size, std::vector<int>(size, 1));
}

inline std::vector<uint8_t> SpriteBody(uint8_t fill, int blockColour = -1, uint8_t blockBackground = 0) {
  std::vector<uint8_t> body = {128, 0, 16, 0};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool inBlock = x >= 6 && x < 10 && y >= 6 && y < 10;
      if (blockColour < 0)
        body.push_back(fill);
      else
        body.push_back(inBlock ? static_cast<uint8_t>(blockColour) : blockBackground);
    }
  return body;
}

// Writes the whole game directory at `dir` with the map `rows`.
inline void MakeGameDirectory(const std::filesystem::path& dir, const std::vector<std::vector<int>>& rows) {
  WriteText(dir / "maps" / "main1.map", MapText(rows));
  const auto& names = ImageFileNames();
  for (int slot = 0; slot < 47; ++slot) {
    std::vector<uint8_t> body;
    if (slot < 31)
      body = SpriteBody(FixtureSlotColour(slot));
    else if (slot < 39)
      body = SpriteBody(0, FixtureSlotColour(slot), 0);  // picture: block on 0
    else
      body = SpriteBody(0, 0, 255);  // mask: 0 under the block
    WriteBytes(dir / "Images" / std::string(names[slot]), MakeBlockFile(0x1234, 0, body));
  }
  std::vector<uint8_t> pal;
  for (int k = 0; k < 256; ++k) {
    pal.push_back(static_cast<uint8_t>(k % 64));
    pal.push_back(static_cast<uint8_t>((k / 4) % 64));
    pal.push_back(static_cast<uint8_t>((255 - k) % 64));
    pal.push_back(0);
  }
  WriteBytes(dir / "zk.pal", MakeBlockFile(0x5000, 0, pal));
  std::vector<uint8_t> picture(kPictureBodyBytes);
  for (int i = 0; i < 64000; ++i) picture[i] = static_cast<uint8_t>(1 + (i / 320) % 200);
  for (int i = 0; i < 768; ++i) picture[64000 + i] = static_cast<uint8_t>((i * 7) % 64);
  WriteBytes(dir / "images" / "backgrnd" / "back01.nif", MakeBlockFile(kScreenSegment, 0, picture));
  std::filesystem::create_directories(dir / "saved");
}

// A fresh, unique temporary directory that is removed with the object.
class TempDir {
 public:
  // A new folder of its own (mkdtemp), so that tests running at the same time never share one.
  TempDir() {
    std::string name = (std::filesystem::temp_directory_path() / "tileeng-test-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = name;
    // Readable by all, as the permission tests read their scripts as the user nobody.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                            std::filesystem::perms::others_exec);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tileeng::testing
