// Must not compile: the assets never see the core.
#include "core/game.h"
