/*
 * Reads whole files up to a size limit, replaces files by way of a temporary beside them, and
 * finds files whose names differ only in case. Reads and writes hand their failures to FailIn,
 * while the look-ups simply come back empty. Text goes through the functions for bytes, and
 * FindIgnoringCase descends a relative path one part at a time with LookUpName. No state is kept
 * between calls.
 */
#include "tools/file_bytes.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "tools/tool_error.h"

namespace tileeng::datatool {

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file, uintmax_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) FailIn(file, "no such file");
  if (!std::filesystem::is_regular_file(file, ec)) FailIn(file, "not a regular file");
  uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) FailIn(file, "cannot read the file (" + ec.message() + ")");
  // Tested before the buffer is allocated, so the limit also bounds the memory used. A file of
  // exactly `maxBytes` is accepted.
  if (size > maxBytes)
    FailIn(file, "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    FailIn(file, "cannot read the file");
  return bytes;
}

std::string ReadTextFile(const std::filesystem::path& file, uintmax_t maxBytes) {
  std::vector<uint8_t> bytes = ReadFileBytes(file, maxBytes);
  return std::string(bytes.begin(), bytes.end());
}

void WriteFileReplacing(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  std::filesystem::path temporary = file;
  // Appended to the name, so "zk.pal" is written as "zk.pal.new" in the same directory, where a
  // rename need not cross file systems.
  temporary += ".new";
  std::error_code ec;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so a full disk may show only here; the stream is
    // tested once more afterwards.
    if (out) out.close();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      FailIn(file, "cannot write the file");
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    // A separate code, so that the message below still tells why the rename failed.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    FailIn(file, "cannot replace the file (" + ec.message() + ")");
  }
}

void WriteFileReplacing(const std::filesystem::path& file, const std::string& text) {
  WriteFileReplacing(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

NameLookup LookUpName(const std::filesystem::path& directory, const std::string& name) {
  auto lower = [](std::string s) {
    // std::tolower is undefined for negative values, which a plain char may hold for bytes above
    // 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  };
  const std::string wanted = lower(name);
  NameLookup lookup;
  std::error_code ec;
  std::filesystem::directory_iterator it(directory, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string found = it->path().filename().string();
    if (found == name) lookup.exact = true;
    else if (lower(found) == wanted) lookup.otherCases.push_back(found);
  }
  return lookup;
}

namespace {

std::optional<std::filesystem::path> FindPartsIgnoringCase(const std::filesystem::path& at,
                                                           std::filesystem::path::const_iterator part,
                                                           std::filesystem::path::const_iterator end) {
  std::error_code ec;
  if (part == end) return std::filesystem::exists(at, ec) ? std::optional(at) : std::nullopt;
  const NameLookup lookup = LookUpName(at, part->string());
  std::vector<std::string> candidates = lookup.otherCases;
  // The exact spelling is tried first. If the rest of the path is not found below one candidate,
  // the loop goes on to the next, so with both "Images" and "images" present either may supply the
  // file.
  if (lookup.exact) candidates.insert(candidates.begin(), part->string());
  for (const std::string& name : candidates)
    if (std::optional<std::filesystem::path> found = FindPartsIgnoringCase(at / name, std::next(part), end))
      return found;
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& root,
                                                      const std::filesystem::path& relative) {
  return FindPartsIgnoringCase(root, relative.begin(), relative.end());
}

}  // namespace tileeng::datatool
