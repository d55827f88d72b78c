// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// Each returns null on success or a malloc'ed message.
// JavaScript, which clang-format would take for C++.
// clang-format off
EM_ASYNC_JS(char*, tileeng_open_persistent_folder, (const char* folderName), {
  const folder = UTF8ToString(folderName);
  FS.mkdirTree(folder);
  let failure = null;
  try {
    if (typeof indexedDB === 'undefined' || indexedDB === null) throw new Error('no IndexedDB');
    // A file's fsync writes its mount back; with IDBFS's own way, the whole folder, deleting
    // what another page of the address stored meanwhile. Files are stored one at a time
    // instead (tileeng_persist_file), so here a write-back does nothing.
    const folderType = Object.assign(Object.create(IDBFS), {
      syncfs: (mount, populate, callback) => populate ? IDBFS.syncfs(mount, true, callback) : callback(null),
    });
    FS.mount(folderType, {}, folder);
    failure = await new Promise(resolve => FS.syncfs(true, error => resolve(error)));
  } catch (error) {
    failure = error;
  }
  if (!failure) return 0;
  try { FS.unmount(folder); } catch (ignored) {}
  FS.mkdirTree(folder);
  return tileengStorageText(String(failure.message || failure));
});
// clang-format on

// IDBFS's own entry format and database (one a mount point), one put in one transaction.
// JavaScript, which clang-format would take for C++.
// clang-format off
EM_ASYNC_JS(char*, tileeng_persist_file, (const char* fileName), {
  const file = UTF8ToString(fileName);
  const failure = await new Promise(resolve => {
    try {
      IDBFS.getDB(FS.lookupPath(file).node.mount.mountpoint, (error, db) => {
        if (error) return resolve(error);
        IDBFS.loadLocalEntry(file, (error, entry) => {
          if (error) return resolve(error);
          const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          transaction.oncomplete = () => resolve(null);
          transaction.onabort = () => resolve(transaction.error || new Error('the transaction was aborted'));
          IDBFS.storeRemoteEntry(transaction.objectStore(IDBFS.DB_STORE_NAME), file, entry, error => {
            if (error) resolve(error);
          });
        });
      });
    } catch (error) {
      resolve(error);
    }
  });
  return failure ? tileengStorageText(file + ': ' + String(failure.message || failure)) : 0;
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
