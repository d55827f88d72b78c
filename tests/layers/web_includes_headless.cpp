// Must not compile: the browser backend never sees the headless one.
#include "platform/headless/headless_machine.h"
