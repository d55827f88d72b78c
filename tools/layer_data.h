// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The cells of a Tiled tile layer as its files store them: CSV, or base64 of 32-bit
// little-endian tile numbers, uncompressed or compressed with zlib or gzip.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tileeng::datatool {

// The `count` tile numbers (GIDs, flag bits included) of a layer's data. `encoding` is "csv"
// or "base64", `compression` "", "zlib", "gzip" or "zstd" (refused: the tool is built without
// it). Throws ToolError "FILE:LINE: reason" when the data does not hold exactly `count` numbers.
std::vector<uint32_t> DecodeLayerData(const std::filesystem::path& file, int line, std::string_view encoding,
                                      std::string_view compression, std::string_view data, size_t count);

}  // namespace tileeng::datatool
