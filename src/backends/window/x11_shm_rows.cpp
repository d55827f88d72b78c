// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/x11_shm_rows.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace tileeng {
namespace {

// The X libraries as SDL loaded them: the program itself links neither.
void* Library(const char* name) {
  void* library = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
  return library != nullptr ? library : dlopen(name, RTLD_LAZY);
}

template <typename Function>
bool Find(void* library, const char* name, Function*& function) {
  function = library != nullptr ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
  return function != nullptr;
}

// Set by TrapError while the segment is attached: a server that cannot share memory with the
// program (over the network) refuses it.
bool errorTrapped = false;
int TrapError(Display*, XErrorEvent*) {
  errorTrapped = true;
  return 0;
}

bool HostIsLittleEndian() {
  const uint32_t one = 1;
  uint8_t first;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

}  // namespace

struct X11ShmRows::Connection {
  decltype(&XCreateGC) createGc = nullptr;
  decltype(&XFreeGC) freeGc = nullptr;
  decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
  decltype(&XSync) sync = nullptr;
  decltype(&XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&XFree) free = nullptr;
  decltype(&XFlush) flush = nullptr;
  decltype(&XShmQueryExtension) shmQueryExtension = nullptr;
  decltype(&XShmCreateImage) shmCreateImage = nullptr;
  decltype(&XShmAttach) shmAttach = nullptr;
  decltype(&XShmDetach) shmDetach = nullptr;
  decltype(&XShmPutImage) shmPutImage = nullptr;

  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XImage* image = nullptr;  // the rows, in `segment`
  XShmSegmentInfo segment{};
  unsigned long lastPut = 0;  // the request that put the last rows
  bool refused = false;       // no rows could be made: the window surface shows every picture

  bool Load() {
    void* x11 = Library("libX11.so.6");
    void* xext = Library("libXext.so.6");
    return Find(x11, "XCreateGC", createGc) && Find(x11, "XFreeGC", freeGc) &&
           Find(x11, "XGetWindowAttributes", getWindowAttributes) && Find(x11, "XSync", sync) &&
           Find(x11, "XSetErrorHandler", setErrorHandler) && Find(x11, "XFree", free) && Find(x11, "XFlush", flush) &&
           Find(xext, "XShmQueryExtension", shmQueryExtension) && Find(xext, "XShmCreateImage", shmCreateImage) &&
           Find(xext, "XShmAttach", shmAttach) && Find(xext, "XShmDetach", shmDetach) &&
           Find(xext, "XShmPutImage", shmPutImage);
  }
};

std::unique_ptr<X11ShmRows> X11ShmRows::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto x = std::make_unique<Connection>();
  if (!x->Load()) return nullptr;
  x->display = info.info.x11.display;
  x->window = info.info.x11.window;
  if (!x->shmQueryExtension(x->display)) return nullptr;
  XWindowAttributes attributes;
  if (x->getWindowAttributes(x->display, x->window, &attributes) == 0) return nullptr;
  // The pixels the window surface holds, in the same visual (Xvfb's is DirectColor).
  const Visual* visual = attributes.visual;
  if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
    return nullptr;
  }
  x->visual = attributes.visual;
  x->depth = attributes.depth;
  x->gc = x->createGc(x->display, x->window, 0, nullptr);
  if (x->gc == nullptr) return nullptr;
  return std::unique_ptr<X11ShmRows>(new X11ShmRows(std::move(x)));
}

X11ShmRows::X11ShmRows(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11ShmRows::~X11ShmRows() {
  FreeRows();
  x_->freeGc(x_->display, x_->gc);
}

bool X11ShmRows::MakeRows(int width) {
  FreeRows();
  XImage* image = x_->shmCreateImage(x_->display, x_->visual, static_cast<unsigned>(x_->depth), ZPixmap, nullptr,
                                     &x_->segment, static_cast<unsigned>(width), PictureScaler::kMostDistinctRows);
  if (image == nullptr) return false;
  // The scaler's words as they are: 32 bits a pixel in the host's byte order.
  if (image->bits_per_pixel != 32 || image->byte_order != (HostIsLittleEndian() ? LSBFirst : MSBFirst)) {
    x_->free(image);
    return false;
  }
  const std::size_t bytes = std::size_t(image->bytes_per_line) * std::size_t(image->height);
  x_->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (x_->segment.shmid < 0) {
    x_->free(image);
    return false;
  }
  void* memory = shmat(x_->segment.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(x_->segment.shmid, IPC_RMID, nullptr);
    x_->free(image);
    return false;
  }
  x_->segment.shmaddr = image->data = static_cast<char*>(memory);
  x_->segment.readOnly = False;
  x_->sync(x_->display, False);
  errorTrapped = false;
  const auto previous = x_->setErrorHandler(TrapError);
  const bool attached = x_->shmAttach(x_->display, &x_->segment) != 0;
  x_->sync(x_->display, False);
  x_->setErrorHandler(previous);
  // Gone once both sides have let go of it, even if the program dies.
  shmctl(x_->segment.shmid, IPC_RMID, nullptr);
  if (!attached || errorTrapped) {
    shmdt(memory);
    x_->free(image);
    return false;
  }
  x_->image = image;
  return true;
}

void X11ShmRows::FreeRows() {
  if (x_->image == nullptr) return;
  x_->shmDetach(x_->display, &x_->segment);
  x_->sync(x_->display, False);
  shmdt(x_->segment.shmaddr);
  x_->free(x_->image);
  x_->image = nullptr;
}

bool X11ShmRows::Present(PictureScaler& scaler, const Hardware& hardware, const PictureRect& picture, int width,
                         int height) {
  if (width <= 0 || height <= 0) return false;
  if (x_->refused) return false;
  if ((x_->image == nullptr || x_->image->width != width) && !MakeRows(width)) {
    // Not tried again each frame: what failed once (a server that cannot share memory) fails again.
    x_->refused = true;
    return false;
  }
  // Until the server's event after the last picture's rows has been read, it may still be
  // reading them: wait for it before writing over them.
  if (static_cast<long>(LastKnownRequestProcessed(x_->display) - x_->lastPut) < 0) x_->sync(x_->display, False);
  XImage* image = x_->image;
  scaler.ScaleRows(
      hardware, picture, height,
      {reinterpret_cast<uint32_t*>(image->data), width, image->height, static_cast<std::size_t>(image->bytes_per_line)},
      &shownFrom_);
  // Rows that follow each other in both go in one request: where a screen row's window rows end
  // and the next one's begin.
  for (int y = 0; y < height;) {
    const int from = shownFrom_[std::size_t(y)];
    int rows = 1;
    while (y + rows < height && shownFrom_[std::size_t(y + rows)] == from + rows) ++rows;
    // The last one tells, by an event that SDL's pump reads, when the server is done with them.
    const bool last = y + rows == height;
    x_->shmPutImage(x_->display, x_->window, x_->gc, image, 0, from, 0, y, static_cast<unsigned>(width),
                    static_cast<unsigned>(rows), last ? True : False);
    y += rows;
  }
  x_->lastPut = NextRequest(x_->display) - 1;
  // Sent now, not at SDL's next pump: the event comes back before the game's next wait starts.
  x_->flush(x_->display);
  return true;
}

}  // namespace tileeng
