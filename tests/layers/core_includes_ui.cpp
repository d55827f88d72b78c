// Must not compile: the core never sees the screens.
#include "ui/panel.h"
