// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace tileeng {

// SDL wakes its blocked event wait by sending a message to the window over a second X
// connection. When the player closes the window, the window can be destroyed before that message
// arrives; the send then fails with BadWindow, and Xlib's default handler would end the program
// with status 1 instead of the clean end a close is. This lets exactly that error pass; every other
// X error still reaches the handler that was there before. Does nothing where there is no libX11. Call it before SDL starts its video.
void IgnoreWakeupToClosedWindow();

}  // namespace tileeng
