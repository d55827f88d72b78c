// SPDX-License-Identifier: GPL-2.0-or-later
// Must not compile: the assets never see the core.
#include "core/game.h"
