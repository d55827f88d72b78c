// SPDX-License-Identifier: GPL-2.0-or-later
// Must compile: the core sees the assets and the platform below it.
#include "assets/loaders.h"
#include "platform/display.h"
