// Must compile: the core sees the assets and the platform below it.
#include "assets/image_bank.h"
#include "platform/display.h"
