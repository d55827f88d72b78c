// SPDX-License-Identifier: GPL-2.0-or-later
// Must not compile: the core never sees the screens.
#include "ui/panel.h"
