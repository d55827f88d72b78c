// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sequential text files on numbered channels, the item reader, directory changes with DOS
// names, and block loads of asset files.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hardware.h"
#include "platform/runtime_error.h"
#include "platform/whole_file.h"

namespace tileeng {

enum class FileMode : int { Input = 1, Output = 2 };

// The largest sequential input the game reads, far above a full map of 100 x 100 codes (under
// 100 kB). A file past it is refused at its open, before a byte of it is read.
inline constexpr size_t kMaxInputFileBytes = size_t{1} << 20;

class Files {
 public:
  // `startDirectory` is the host directory the game runs from (its game directory).
  Files(Hardware& hardware, std::filesystem::path startDirectory);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // DOS path: "\" or "/" separators, case-insensitive names, ".." and a trailing separator.
  // Missing directory: error 76 "Path not found"; access denied: 75.
  void ChangeDirectory(std::string_view path);
  const std::filesystem::path& CurrentDirectory() const { return current_; }

  // Whether the current directory holds a file of the DOS name `name` (no path), as an open for
  // input would find it. Raises nothing; the game's own file operations never ask.
  bool HasFile(std::string_view name) const noexcept;

  // Makes the DOS directory `name` directly inside the start directory resolve to `hostDir`
  // (an installed game keeps its "saved" games in the user's data directory).
  void MapDirectory(std::string_view name, std::filesystem::path hostDir);
  // Refuses every output file in the DOS directory `name` directly inside the start directory:
  // the open raises "Permission denied", and `report` hears "NAME: reason" each time. (A game
  // with nowhere to keep its saved games writes none, rather than into its installed data.)
  void RefuseOutput(std::string_view name, std::string reason, std::function<void(const std::string&)> report);

  // Channels 1 to 255. Output writes into a new file beside the target, which replaces the
  // target only when CloseFile has written it completely: a failed save never destroys the
  // game that was in the slot. An input file of more than `maxInputBytes` is refused with
  // "Path/File access error" ("PATH: file too large").
  void OpenFile(std::string_view name, int channel, FileMode mode, size_t maxInputBytes = kMaxInputFileBytes);
  void PrintToFile(int channel, int16_t value);
  void PrintToFile(int channel, std::string_view text);
  int16_t ReadIntegerItem(int channel);
  std::string ReadTextItem(int channel);
  void CloseFile(int channel);
  // Closes the channel, if open, without finishing it: an output file not yet closed is
  // dropped and the earlier file stays. Raises nothing.
  void AbandonFile(int channel) noexcept;
  // Called with the target each time a complete output file has taken its place (a browser
  // keeps its saved games only once they are written back to its storage).
  void OnFileCommitted(std::function<void(const std::filesystem::path&)> observer) {
    onCommitted_ = std::move(observer);
  }
  // Program end: flush and close every channel (complete outputs take their place).
  void CloseAll();
  // Error report: close every channel; an output file not closed by the game is dropped and
  // the earlier file stays.
  void AbandonAll();

  // Copies the body of a BlockFile to `destination` from `offset`. A body that does not fit
  // is refused with error 54 before anything is copied.
  void BlockLoad(std::string_view name, std::span<uint8_t> destination, size_t offset);
  // Copies the body to its stored address, which must lie inside ScreenMemory (A000h:0000 to
  // A000h:FFFF); any other address is refused with error 54.
  void BlockLoadToStoredAddress(std::string_view name);

 private:
  struct Channel;
  struct Resolved {
    std::filesystem::path path;
    NameSeen seen = NameSeen::NotYet;  // what the look that found it saw
  };
  // Host path of a file name; a missing file raises 53 when `mustExist`, failures raise at `where`.
  Resolved Resolve(std::string_view name, bool mustExist, Location where) const;
  Channel& OpenChannel(int channel, Location where);

  Hardware& hardware_;
  std::filesystem::path start_;
  std::filesystem::path current_;
  std::vector<std::filesystem::path> chain_;  // the start directory down to current_
  std::map<std::string, std::filesystem::path> mapped_;
  struct RefusedOutput {
    std::vector<std::string> directory;  // the DOS path from the start directory
    std::string reason;
    std::function<void(const std::string&)> report;
  };
  std::optional<RefusedOutput> refusedOutput_;
  std::array<std::unique_ptr<Channel>, 256> channels_;
  std::function<void(const std::filesystem::path&)> onCommitted_;
};

}  // namespace tileeng
