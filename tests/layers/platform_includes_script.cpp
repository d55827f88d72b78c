// SPDX-License-Identifier: GPL-2.0-or-later
// Must not compile: the platform services never see a backend.
#include "platform/script/script.h"
