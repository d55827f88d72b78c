// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A folder of saved games kept in the browser's persistent storage (IndexedDB, slot_store.js):
// filled from storage before the game starts, each file stored on its own as soon as it is
// complete, in one transaction, so that storage holds the old file or the new one and never
// part of one. Only that file is written: another page of the same address that stored other
// files meanwhile keeps them. Only the slots' files ever come from storage into the folder.
#include <string>

#include "platform/host_result.h"

namespace tileeng {

// Makes the folder `folder` and fills it from storage. Fails with the reason when the browser
// gives the page no storage: the folder then lasts only as long as the page.
Status OpenPersistentFolder(const std::string& folder);
// Stores `file`, which lies in the persistent folder, as it is now; waits until it is stored.
// Fails with "FILE: reason" when it could not be; the file is then as storage holds it.
Status PersistFile(const std::string& file);

}  // namespace tileeng
