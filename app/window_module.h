// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Finds and loads the window module (window/window_module_entry.h). It stays loaded
// to the end of the process: the window machine's code lives in it.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_result.h"
#include "window/window_module_entry.h"

namespace tileeng {

// Where the module may be, in the order tried: beside the program (the build tree), then the
// installed library directory relative to the installed program.
std::vector<std::filesystem::path> WindowModuleCandidates(const std::filesystem::path& executableDirectory);

// Fails saying why (with the loader's own message) when the file cannot be loaded, has no
// entry, or comes from a build whose interface differs from this program's.
Result<const WindowModuleEntry*> LoadWindowModule(const std::filesystem::path& file);

// The first candidate that exists is loaded; when none does, the failure names them all.
Result<const WindowModuleEntry*> FindWindowModule(const std::filesystem::path& executableDirectory);

// Empty when `entry` is one this program can use, else why not.
std::string WindowModuleMismatch(const WindowModuleEntry& entry);

}  // namespace tileeng
