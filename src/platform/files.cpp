// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/files.h"

#include <algorithm>
#include <optional>

#include "platform/block_file.h"
#include "platform/dos_path.h"
#include "platform/host_file.h"
#include "platform/item_reader.h"
#include "platform/locations.h"
#include "platform/numbers.h"
#include "platform/whole_file.h"

namespace tileeng {

namespace fs = std::filesystem;

struct Files::Channel {
  FileMode mode = FileMode::Input;
  fs::path file;
  std::unique_ptr<InputFile> input;
  std::unique_ptr<OutputFile> output;
};

namespace {

constexpr int kFirstChannel = 1;
constexpr int kLastChannel = 255;

// "PATH: the host's reason", the detail of an error that comes from a host file.
std::string HostDetail(const dos::Lookup& failed) {
  return FileError(failed.path.string(), SystemReason(failed.systemError)).message;
}

void RaiseForLookup(const dos::Lookup& found, Location where) {
  switch (found.status) {
    case dos::LookupStatus::Found:
      return;
    case dos::LookupStatus::Missing:
    case dos::LookupStatus::WrongKind:
      RaiseRuntimeError(kPathNotFound, where, HostDetail(found));
    case dos::LookupStatus::AccessDenied:
      RaiseRuntimeError(kPathFileAccessError, where, HostDetail(found));
    case dos::LookupStatus::Failed:
      RaiseRuntimeError(kDeviceIoError, where, HostDetail(found));
  }
}

// DOS names one file whatever the case of its name.
bool SameFile(const fs::path& a, const fs::path& b) {
  return a.parent_path() == b.parent_path() &&
         dos::UpperName(a.filename().string()) == dos::UpperName(b.filename().string());
}

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// "Bad file mode" for a block file that cannot be loaded, with a line naming it and why.
[[noreturn]] void RaiseBadBlockFile(const fs::path& file, const std::string& reason) {
  RaiseRuntimeError(kBadFileMode, loc::kBlockLoad, FileError(file.string(), reason).message);
}

// Reads the header of a block file, lets `place` choose where its body goes (nothing for a
// body that does not fit, refused with 54) and copies the body there. The file closes however
// this ends.
template <typename Place>
void LoadBlockFile(const fs::path& file, NameSeen seen, Place place) {
  // No cap on the file: the load reads the header and the body it announces, at most 65,542
  // bytes, whatever follows them.
  InputFile in(file, SIZE_MAX, loc::kBlockLoad, loc::kBlockLoad, seen);
  std::array<uint8_t, kBlockHeaderBytes> headerBytes{};
  if (const size_t got = in.Read(headerBytes); got < headerBytes.size())
    RaiseBadBlockFile(file, "ends inside its header (" + std::to_string(got) + " of 7 bytes)");
  BlockHeader header = *ParseBlockHeader(headerBytes);
  std::optional<std::span<uint8_t>> body = place(header);
  if (!body)
    RaiseBadBlockFile(file, "a body of " + std::to_string(header.length) + " bytes does not fit where it goes");
  if (const size_t got = in.Read(*body); got < body->size())
    RaiseBadBlockFile(
        file, "ends inside its body (" + std::to_string(got) + " of " + std::to_string(body->size()) + " bytes)");
}

}  // namespace

Files::Files(Hardware& hardware, fs::path startDirectory)
    : hardware_(hardware), start_(std::move(startDirectory)), current_(start_), chain_{start_} {}

Files::~Files() { AbandonAll(); }

void Files::ChangeDirectory(std::string_view path) {
  dos::SplitPath split = dos::Split(path);
  if (split.names.empty() && !split.absolute) RaiseRuntimeError(kPathNotFound, loc::kChangeDirectory);
  // The start directory is the top of the game's tree: a leading separator goes back to it.
  // A relative path of ".." alone (and ".") shortens the chain; one without ".." is walked on the
  // chain itself, cut back if it fails; any other on a copy.
  const auto ups = static_cast<std::size_t>(std::count(split.names.begin(), split.names.end(), ".."));
  const auto stays = static_cast<std::size_t>(std::count(split.names.begin(), split.names.end(), "."));
  if (!split.absolute && ups > 0 && ups + stays == split.names.size() && ups < chain_.size()) {
    chain_.erase(chain_.end() - static_cast<std::ptrdiff_t>(ups), chain_.end());
  } else if (!split.absolute && ups == 0) {
    const std::size_t depth = chain_.size();
    if (const dos::Lookup walked = dos::Walk(chain_, split.names, mapped_); walked.status != dos::LookupStatus::Found) {
      chain_.erase(chain_.begin() + static_cast<std::ptrdiff_t>(depth), chain_.end());
      RaiseForLookup(walked, loc::kChangeDirectory);
    }
  } else {
    dos::DirectoryChain chain = split.absolute ? dos::DirectoryChain{start_} : chain_;
    RaiseForLookup(dos::Walk(chain, split.names, mapped_), loc::kChangeDirectory);
    chain_ = std::move(chain);
  }
  current_ = chain_.back();
}

bool Files::HasFile(std::string_view name) const noexcept {
  try {
    return dos::FindEntry(chain_.back(), name, dos::EntryKind::File).status == dos::LookupStatus::Found;
  } catch (...) {
    return false;
  }
}

void Files::MapDirectory(std::string_view name, fs::path hostDir) {
  dos::SplitPath split = dos::Split(name);
  if (split.names.size() == 1) mapped_[dos::UpperName(split.names.front())] = std::move(hostDir);
}

void Files::RefuseOutput(std::string_view name, std::string reason, std::function<void(const std::string&)> report) {
  refusedOutput_ = RefusedOutput{dos::Split(name).names, std::move(reason), std::move(report)};
}

Files::Resolved Files::Resolve(std::string_view name, bool mustExist, Location where) const {
  dos::SplitPath split = dos::Split(name);
  // A name without a file part names a directory, which cannot be opened as a file.
  if (split.names.empty() || split.endsWithSeparator) RaiseRuntimeError(kPathFileAccessError, where);
  std::string fileName = std::move(split.names.back());
  split.names.pop_back();
  if (fileName == "." || fileName == "..") RaiseRuntimeError(kPathFileAccessError, where);

  // A bare file name is looked up in the current directory without a walk.
  dos::DirectoryChain chain;
  const fs::path* dir = &current_;
  if (split.absolute || !split.names.empty()) {
    chain = split.absolute ? dos::DirectoryChain{start_} : chain_;
    RaiseForLookup(dos::Walk(chain, split.names, mapped_), where);
    dir = &chain.back();
  }
  dos::Lookup found = dos::FindEntry(*dir, fileName, dos::EntryKind::File);
  switch (found.status) {
    case dos::LookupStatus::Found:
      return {std::move(found.path), found.type == fs::file_type::regular ? NameSeen::AsRegularFile : NameSeen::NotYet};
    case dos::LookupStatus::Missing:
      if (mustExist) RaiseRuntimeError(kFileNotFound, where, HostDetail(found));
      return {*dir / fileName};
    case dos::LookupStatus::WrongKind:
    case dos::LookupStatus::AccessDenied:
      RaiseRuntimeError(kPathFileAccessError, where, HostDetail(found));
    case dos::LookupStatus::Failed:
      break;
  }
  RaiseRuntimeError(kDeviceIoError, where, HostDetail(found));
}

Files::Channel& Files::OpenChannel(int channel, Location where) {
  if (channel < kFirstChannel || channel > kLastChannel || !channels_[channel])
    RaiseRuntimeError(kBadFileNameOrNumber, where);
  return *channels_[channel];
}

void Files::OpenFile(std::string_view name, int channel, FileMode mode, size_t maxInputBytes) {
  if (channel < kFirstChannel || channel > kLastChannel) RaiseRuntimeError(kBadFileNameOrNumber, loc::kOpenFile);
  if (mode != FileMode::Input && mode != FileMode::Output) RaiseRuntimeError(kBadFileMode, loc::kOpenFile);
  if (channels_[channel]) RaiseRuntimeError(kFileAlreadyOpen, loc::kOpenFile);
  // A missing input file is found missing by the open itself, after the test for a file that
  // another channel is writing.
  const Resolved resolved = Resolve(name, false, loc::kOpenFile);
  const fs::path& file = resolved.path;
  for (const auto& other : channels_)
    if (other && SameFile(other->file, file) && (mode == FileMode::Output || other->mode == FileMode::Output))
      RaiseRuntimeError(kFileAlreadyOpen, loc::kOpenFile);

  if (mode == FileMode::Output && refusedOutput_) {
    dos::DirectoryChain refused{start_};
    if (dos::Walk(refused, refusedOutput_->directory, mapped_).status == dos::LookupStatus::Found &&
        refused.back() == file.parent_path()) {
      const std::string detail = std::string(name) + ": " + refusedOutput_->reason;
      if (refusedOutput_->report) refusedOutput_->report(detail);
      RaiseRuntimeError(kPermissionDenied, loc::kOpenFile, detail);
    }
  }

  auto opened = std::make_unique<Channel>();
  opened->mode = mode;
  opened->file = file;
  if (mode == FileMode::Input)
    opened->input = std::make_unique<InputFile>(file, maxInputBytes, loc::kOpenFile, loc::kReadItem, resolved.seen);
  else
    opened->output = std::make_unique<OutputFile>(file, loc::kOpenFile);
  channels_[channel] = std::move(opened);
}

void Files::PrintToFile(int channel, int16_t value) { PrintToFile(channel, NumberForm(value)); }

void Files::PrintToFile(int channel, std::string_view text) {
  Channel& open = OpenChannel(channel, loc::kPrintToFile);
  if (open.mode != FileMode::Output) RaiseRuntimeError(kBadFileMode, loc::kPrintToFile);
  open.output->Write(Bytes(text), loc::kPrintToFile);
  open.output->Write(Bytes("\r\n"), loc::kPrintToFile);
}

int16_t Files::ReadIntegerItem(int channel) {
  Channel& open = OpenChannel(channel, loc::kReadItem);
  if (open.mode != FileMode::Input) RaiseRuntimeError(kInputPastEndOfFile, loc::kReadItem);
  try {
    return ReadIntegerItemFrom(*open.input);
  } catch (const RuntimeError& error) {
    // A number out of range comes from the file: the report names it.
    if (error.code() != kOverflow || !error.hostDetail().empty()) throw;
    RaiseRuntimeError(kOverflow, error.where(),
                      FileError(open.file.string(), "a number outside -32768 to 32767").message);
  }
}

std::string Files::ReadTextItem(int channel) {
  Channel& open = OpenChannel(channel, loc::kReadItem);
  if (open.mode != FileMode::Input) RaiseRuntimeError(kInputPastEndOfFile, loc::kReadItem);
  return ReadTextItemFrom(*open.input);
}

void Files::CloseFile(int channel) {
  if (channel < kFirstChannel || channel > kLastChannel) RaiseRuntimeError(kBadFileNameOrNumber, loc::kCloseFile);
  std::unique_ptr<Channel> closing = std::move(channels_[channel]);
  if (!closing || !closing->output) return;
  closing->output->Commit(loc::kCloseFile);
  if (onCommitted_) onCommitted_(closing->output->Target());
}

void Files::CloseAll() {
  std::optional<RuntimeError> first;
  for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
    try {
      CloseFile(channel);
    } catch (const RuntimeError& error) {
      if (!first) first = error;
    }
  }
  if (first) throw *first;
}

void Files::AbandonFile(int channel) noexcept {
  // An uncommitted output removes its temporary file.
  if (channel >= kFirstChannel && channel <= kLastChannel) channels_[channel].reset();
}

void Files::AbandonAll() {
  for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) AbandonFile(channel);
}

void Files::BlockLoad(std::string_view name, std::span<uint8_t> destination, size_t offset) {
  const Resolved file = Resolve(name, true, loc::kBlockLoad);
  LoadBlockFile(file.path, file.seen, [&](const BlockHeader& header) -> std::optional<std::span<uint8_t>> {
    if (offset > destination.size() || header.length > destination.size() - offset) return std::nullopt;
    return destination.subspan(offset, header.length);
  });
}

void Files::BlockLoadToStoredAddress(std::string_view name) {
  const Resolved file = Resolve(name, true, loc::kBlockLoad);
  LoadBlockFile(file.path, file.seen, [&](const BlockHeader& header) -> std::optional<std::span<uint8_t>> {
    if (header.storedSegment != kScreenSegment || size_t{header.storedOffset} + header.length > kScreenMemoryBytes)
      return std::nullopt;
    hardware_.PictureChanged();
    return std::span<uint8_t>(hardware_.screen).subspan(header.storedOffset, header.length);
  });
}

}  // namespace tileeng
