// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/x11_error_filter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace tileeng {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler previousHandler = nullptr;

int FilterXError(Display* display, XErrorEvent* event) {
  if (event->error_code == BadWindow && event->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, event) : 0;
}

}  // namespace

void IgnoreWakeupToClosedWindow() {
  static bool installed = false;
  if (installed) return;
  // Installed before SDL starts its video, so that SDL keeps this filter as the handler it
  // passes errors on to and puts back when it quits, before it closes its connections.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (x11 == nullptr) x11 = dlopen("libX11.so.6", RTLD_LAZY);
  if (x11 == nullptr) return;
  auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"));
  if (setHandler == nullptr) return;
  previousHandler = setHandler(FilterXError);
  installed = true;
}

}  // namespace tileeng
