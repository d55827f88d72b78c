// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Fixed "at address" values of the operations that can fail. Segment: the service;
// offset: the operation. Chosen so that a report names the failing operation exactly.
#include "platform/runtime_error.h"

namespace tileeng::loc {

// Display services
inline constexpr Location kPutImage{0x1000, 0x0020};
inline constexpr Location kSetTextCursor{0x1000, 0x0030};

// Numbers
inline constexpr Location kRoundToInteger{0x1100, 0x0010};
inline constexpr Location kRealArithmetic{0x1100, 0x0020};
inline constexpr Location kRealDivision{0x1100, 0x0030};

// Files
inline constexpr Location kChangeDirectory{0x1200, 0x0010};
inline constexpr Location kOpenFile{0x1200, 0x0020};
inline constexpr Location kPrintToFile{0x1200, 0x0030};
inline constexpr Location kReadItem{0x1200, 0x0040};
inline constexpr Location kCloseFile{0x1200, 0x0050};
inline constexpr Location kBlockLoad{0x1200, 0x0060};
inline constexpr Location kPeekByte{0x1200, 0x0070};

// Text storage
inline constexpr Location kStringSpace{0x1300, 0x0010};

}  // namespace tileeng::loc
