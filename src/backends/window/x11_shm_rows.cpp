// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/x11_shm_rows.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <numeric>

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

std::optional<FixedScale> ServerScale(int screenPixels, int windowPixels) {
  if (screenPixels <= 0 || windowPixels <= 0) return std::nullopt;
  // Screen pixel positions d * screen / window lie on a grid of 1 / steps: the offset puts the
  // samples midway between two of its lines, where the scale's rounding moves them least.
  const int64_t steps = windowPixels / std::gcd(screenPixels, windowPixels);
  const int64_t one = int64_t{1} << 16;
  FixedScale fixed;
  fixed.scale = static_cast<int32_t>((int64_t{screenPixels} * one + windowPixels / 2) / windowPixels);
  // -scale / 2 + 1 / (2 * steps), rounded.
  fixed.offset = static_cast<int32_t>(-fixed.scale / 2 + (one + steps) / (2 * steps));
  // In units of 2^-17, exactly: the sample of pixel d is scale * (2d + 1) + 2 * offset.
  const int64_t margin = static_cast<int64_t>(kSampleMargin * double(2 * one));
  for (int64_t d = 0; d < windowPixels; ++d) {
    const int64_t sample = int64_t{fixed.scale} * (2 * d + 1) + 2 * int64_t{fixed.offset};
    const int64_t pixel = d * screenPixels / windowPixels;
    if (sample < pixel * 2 * one + margin || sample > (pixel + 1) * 2 * one - margin) return std::nullopt;
  }
  return fixed;
}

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
  decltype(&XShmQueryVersion) shmQueryVersion = nullptr;
  decltype(&XShmCreatePixmap) shmCreatePixmap = nullptr;
  decltype(&XShmPixmapFormat) shmPixmapFormat = nullptr;
  decltype(&XFreePixmap) freePixmap = nullptr;
  // RENDER, to scale the screen's pixels; none without it.
  decltype(&XRenderQueryExtension) renderQueryExtension = nullptr;
  decltype(&XRenderFindVisualFormat) renderFindVisualFormat = nullptr;
  decltype(&XRenderCreatePicture) renderCreatePicture = nullptr;
  decltype(&XRenderFreePicture) renderFreePicture = nullptr;
  decltype(&XRenderSetPictureTransform) renderSetPictureTransform = nullptr;
  decltype(&XRenderSetPictureFilter) renderSetPictureFilter = nullptr;
  decltype(&XRenderComposite) renderComposite = nullptr;

  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  bool canScale = false;    // the server scales (RENDER, shared pixmaps)
  XImage* image = nullptr;  // the rows, in `segment`
  XShmSegmentInfo segment{};
  bool scaled = false;  // the image is the screen's, for the server to scale
  int scaledWidth = 0;  // the window size its transform scales to
  int scaledHeight = 0;
  Pixmap pixmap = 0;          // with `scaled`: the segment as a pixmap, and RENDER's pictures
  Picture screen = 0;         // of it
  Picture target = 0;         // and of the window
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
           Find(xext, "XShmPutImage", shmPutImage) && Find(xext, "XShmQueryVersion", shmQueryVersion) &&
           Find(xext, "XShmCreatePixmap", shmCreatePixmap) && Find(xext, "XShmPixmapFormat", shmPixmapFormat) &&
           Find(x11, "XFreePixmap", freePixmap);
  }
  bool LoadRender() {
    void* render = Library("libXrender.so.1");
    return Find(render, "XRenderQueryExtension", renderQueryExtension) &&
           Find(render, "XRenderFindVisualFormat", renderFindVisualFormat) &&
           Find(render, "XRenderCreatePicture", renderCreatePicture) &&
           Find(render, "XRenderFreePicture", renderFreePicture) &&
           Find(render, "XRenderSetPictureTransform", renderSetPictureTransform) &&
           Find(render, "XRenderSetPictureFilter", renderSetPictureFilter) &&
           Find(render, "XRenderComposite", renderComposite);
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
  int major = 0, minor = 0, event = 0, error = 0;
  Bool pixmaps = False;
  if (x->shmQueryVersion(x->display, &major, &minor, &pixmaps) && pixmaps &&
      x->shmPixmapFormat(x->display) == ZPixmap && x->LoadRender() &&
      x->renderQueryExtension(x->display, &event, &error)) {
    XRenderPictFormat* format = x->renderFindVisualFormat(x->display, x->visual);
    if (format != nullptr) x->target = x->renderCreatePicture(x->display, x->window, format, 0, nullptr);
    x->canScale = x->target != 0;
  }
  return std::unique_ptr<X11ShmRows>(new X11ShmRows(std::move(x)));
}

X11ShmRows::X11ShmRows(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11ShmRows::~X11ShmRows() {
  FreeRows();
  if (x_->target != 0) x_->renderFreePicture(x_->display, x_->target);
  x_->freeGc(x_->display, x_->gc);
}

bool X11ShmRows::MakeRows(int width, int height, bool scaled) {
  FreeRows();
  XImage* image = x_->shmCreateImage(x_->display, x_->visual, static_cast<unsigned>(x_->depth), ZPixmap, nullptr,
                                     &x_->segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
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
  if (scaled) {
    x_->pixmap = x_->shmCreatePixmap(x_->display, x_->window, image->data, &x_->segment, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), static_cast<unsigned>(x_->depth));
    // The window's own format: the pixmap has the window's depth, and the words' top byte is
    // 0xFF, opaque where the format holds alpha.
    XRenderPictFormat* format = x_->renderFindVisualFormat(x_->display, x_->visual);
    if (x_->pixmap == 0 || format == nullptr) return false;
    x_->screen = x_->renderCreatePicture(x_->display, x_->pixmap, format, 0, nullptr);
    x_->renderSetPictureFilter(x_->display, x_->screen, const_cast<char*>(FilterNearest), nullptr, 0);
    x_->scaled = true;
    x_->scaledWidth = x_->scaledHeight = 0;
  }
  return true;
}

void X11ShmRows::FreeRows() {
  if (x_->image == nullptr) return;
  if (x_->screen != 0) x_->renderFreePicture(x_->display, x_->screen);
  if (x_->pixmap != 0) x_->freePixmap(x_->display, x_->pixmap);
  x_->screen = 0;
  x_->pixmap = 0;
  x_->scaled = false;
  x_->shmDetach(x_->display, &x_->segment);
  x_->sync(x_->display, False);
  shmdt(x_->segment.shmaddr);
  x_->free(x_->image);
  x_->image = nullptr;
}

bool X11ShmRows::Present(PictureScaler& scaler, const Hardware& hardware, const PictureRect& picture, int width,
                         int height) {
  if (width <= 0 || height <= 0 || x_->refused) return false;
  // The server scales a picture that fills the window, when no sample of its can be wrong.
  std::optional<FixedScale> across, down;
  if (x_->canScale && picture == PictureRect{0, 0, width, height}) {
    across = ServerScale(kScreenWidth, width);
    down = ServerScale(kScreenHeight, height);
  }
  const bool scaled = across && down;
  const int rowsWidth = scaled ? kScreenWidth : width;
  const int rowsHeight = scaled ? kScreenHeight : PictureScaler::kMostDistinctRows;
  if (x_->image == nullptr || x_->image->width != rowsWidth || x_->image->height != rowsHeight ||
      x_->scaled != scaled) {
    if (!MakeRows(rowsWidth, rowsHeight, scaled)) {
      // Not tried again each frame: what failed once (a server that cannot share memory) fails again.
      FreeRows();
      x_->refused = true;
      return false;
    }
  }
  // Until the server's event after the last picture has been read, it may still be reading the
  // rows: wait for it before writing over them.
  if (static_cast<long>(LastKnownRequestProcessed(x_->display) - x_->lastPut) < 0) x_->sync(x_->display, False);
  XImage* image = x_->image;
  const OutputImage rows{reinterpret_cast<uint32_t*>(image->data), rowsWidth, rowsHeight,
                         static_cast<std::size_t>(image->bytes_per_line)};
  if (scaled) {
    if (x_->scaledWidth != width || x_->scaledHeight != height) {
      XTransform transform = {{{across->scale, 0, across->offset}, {0, down->scale, down->offset}, {0, 0, 1 << 16}}};
      x_->renderSetPictureTransform(x_->display, x_->screen, &transform);
      x_->scaledWidth = width;
      x_->scaledHeight = height;
    }
    scaler.Scale(hardware, {0, 0, kScreenWidth, kScreenHeight}, rows);
    x_->renderComposite(x_->display, PictOpSrc, x_->screen, 0, x_->target, 0, 0, 0, 0, 0, 0,
                        static_cast<unsigned>(width), static_cast<unsigned>(height));
  } else {
    scaler.ScaleRows(hardware, picture, height, rows, &shownFrom_);
    // Rows that follow each other in both go in one request: where a screen row's window rows
    // end and the next one's begin.
    for (int y = 0; y < height;) {
      const int from = shownFrom_[std::size_t(y)];
      int run = 1;
      while (y + run < height && shownFrom_[std::size_t(y + run)] == from + run) ++run;
      x_->shmPutImage(x_->display, x_->window, x_->gc, image, 0, from, 0, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(run), False);
      y += run;
    }
  }
  // The last request's event tells, once SDL's pump has read it, that the server is done with
  // the rows: the window's first pixel put again from where it came, as it already is.
  x_->shmPutImage(x_->display, x_->window, x_->gc, image, 0, scaled ? 0 : shownFrom_[0], 0, 0, 1, 1, True);
  x_->lastPut = NextRequest(x_->display) - 1;
  // Sent now, not at SDL's next pump: the event comes back before the game's next wait starts.
  x_->flush(x_->display);
  return true;
}

}  // namespace tileeng
