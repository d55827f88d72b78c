// Must not compile: the platform services never see a backend.
#include "platform/script/script.h"
