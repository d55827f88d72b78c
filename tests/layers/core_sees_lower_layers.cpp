// Must compile: the core sees the assets and the platform below it.
#include "assets/loaders.h"
#include "platform/display.h"
