// SPDX-License-Identifier: GPL-2.0-or-later
// Must not compile: the browser backend never sees the headless one.
#include "platform/headless/headless_machine.h"
