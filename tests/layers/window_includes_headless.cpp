// Must not compile: the window backend never sees the headless one.
#include "platform/headless/headless_machine.h"
