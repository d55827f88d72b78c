// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/window_module.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/text_words.h"

namespace tileeng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCannotLoad = "cannot load the window module: ";

// dlerror hands out a message once and then forgets it, so this is called once per failure, before
// another loader call can replace the text.
std::string LoaderError() {
  const char* message = dlerror();
  return message != nullptr ? message : "no reason given";
}

// Adds nothing when the numbers agree. Found 40 and wanted 48 for "entry size" adds "entry size 40
// where this program has 48", after a comma if something is already there.
void Describe(std::string& out, const char* what, std::uint32_t found, std::uint32_t wanted) {
  if (found == wanted) return;
  if (!out.empty()) out += ", ";
  out += std::string(what) + " " + std::to_string(found) + " where this program has " + std::to_string(wanted);
}

Result<void*> OpenModule(const fs::path& file) {
  // Drops any message left by an earlier loader call.
  dlerror();
  // RTLD_NOW resolves the module's functions here, so a missing one fails the load and not a later
  // call in the middle of play.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return HostError{LoaderError()};
  return handle;
}

// The entry of an opened module, or null (and the module closed) when it has none this program
// can use.
Result<const WindowModuleEntry*> EntryOf(void* handle, const fs::path& file) {
  auto entryFunction = reinterpret_cast<WindowModuleEntryFunction>(dlsym(handle, kWindowModuleEntryName));
  if (entryFunction == nullptr) {
    // The message is built before dlclose, which may replace the loader's text.
    HostError error{"the window module " + Escaped(file.string()) + " has no entry " + kWindowModuleEntryName + ": " +
                    LoaderError()};
    dlclose(handle);
    return error;
  }
  const WindowModuleEntry* entry = entryFunction();
  // The mismatch is a string of our own, still usable after dlclose, when the entry itself must no
  // longer be read.
  const std::string mismatch = entry != nullptr ? WindowModuleMismatch(*entry) : "no entry given";
  if (!mismatch.empty()) {
    dlclose(handle);
    return HostError{"the window module " + Escaped(file.string()) + " is from another build of tileeng (" + mismatch +
                     "); build or install the program and its module together"};
  }
  return entry;  // the module stays loaded to the end of the process
}

}  // namespace

std::vector<fs::path> WindowModuleCandidates(const fs::path& executableDirectory) {
  return {executableDirectory / TILEENG_WINDOW_MODULE_FILE,
          (executableDirectory / TILEENG_WINDOW_MODULE_FROM_BIN / TILEENG_WINDOW_MODULE_FILE).lexically_normal()};
}

std::string WindowModuleMismatch(const WindowModuleEntry& entry) {
  const WindowModuleEntry ours;
  std::string mismatch;
  Describe(mismatch, "interface", entry.interface, ours.interface);
  if (!mismatch.empty()) return mismatch;  // the other fields may not even be where we look
  Describe(mismatch, "entry size", entry.entrySize, ours.entrySize);
  Describe(mismatch, "window options size", entry.optionsSize, ours.optionsSize);
  Describe(mismatch, "hardware size", entry.hardwareSize, ours.hardwareSize);
  // The pointers are looked at only once the interface and all sizes agree.
  if (mismatch.empty() && (entry.makeWindowMachine == nullptr || entry.loadWindowSettings == nullptr ||
                           entry.saveWindowSettings == nullptr))
    mismatch = "a function missing";
  return mismatch;
}

Result<const WindowModuleEntry*> LoadWindowModule(const fs::path& file) {
  Result<void*> handle = OpenModule(file);
  // Only loader failures get the prefix; the errors of EntryOf are whole sentences already.
  if (!handle) return HostError{kCannotLoad + handle.error().message};
  return EntryOf(*handle, file);
}

Result<const WindowModuleEntry*> FindWindowModule(const fs::path& executableDirectory) {
  std::string notFound;
  for (const fs::path& file : WindowModuleCandidates(executableDirectory)) {
    Result<void*> handle = OpenModule(file);
    // The first candidate that opens settles the search, even when EntryOf then refuses it.
    if (handle) return EntryOf(*handle, file);
    std::error_code ec;
    // A file that is there but does not load ends the search, so its reason is reported and no
    // later candidate hides it. With the error code, a failed check does not throw and counts as
    // absent.
    if (fs::exists(file, ec)) return HostError{kCannotLoad + handle.error().message};
    notFound += (notFound.empty() ? "" : "; ") + handle.error().message;
  }
  return HostError{kCannotLoad + notFound};
}

}  // namespace tileeng
