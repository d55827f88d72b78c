// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the window's writers leave when they are killed part way: the temporary files of
// settings.ini and of F12 screenshots, removed when a window starts.

namespace tileeng {

// Removes the unlocked temporaries of settings.ini beside it and of screenshots in their
// folder; every other file of those folders stays.
void RemoveLeftoversOfWindowFiles();

}  // namespace tileeng
