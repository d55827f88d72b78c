// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// Each returns null on success or a malloc'ed message.
// JavaScript, which clang-format would take for C++.
// clang-format off
EM_ASYNC_JS(char*, tileeng_open_persistent_folder, (const char* folderName), {
  const failure = await tileengPage.slots.open(UTF8ToString(folderName));
  return failure === null ? 0 : tileengStorageText(failure);
});
EM_ASYNC_JS(char*, tileeng_persist_file, (const char* fileName), {
  const file = UTF8ToString(fileName);
  const failure = await tileengPage.slots.store(file);
  return failure === null ? 0 : tileengStorageText(file + ': ' + failure);
});
// clang-format on

namespace tileeng {
namespace {

Status Outcome(char* failure) {
  const std::unique_ptr<char, decltype(&std::free)> owned(failure, &std::free);
  if (!failure) return Ok();
  return HostError{failure};
}

}  // namespace

Status OpenPersistentFolder(const std::string& folder) {
  return Outcome(tileeng_open_persistent_folder(folder.c_str()));
}

Status PersistFile(const std::string& file) { return Outcome(tileeng_persist_file(file.c_str())); }

}  // namespace tileeng
