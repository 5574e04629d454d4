#include "framework/platform/sdl/x11_canvas.h"

#include <utility>

#if VELMORA_HAVE_XSHM
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#endif

namespace qf::platform {

#if VELMORA_HAVE_XSHM

namespace {

bool g_refused = false;

int noteError(Display*, XErrorEvent*) {
    g_refused = true;
    return 0;
}

// Xlib hands a connection's errors to the handler as that connection is
// read, and only the canvas reads its own: around each of its calls the
// handler notes a refusal instead of ending the program (Xlib's default).
class CatchErrors {
public:
    CatchErrors() : previous_(XSetErrorHandler(&noteError)) { g_refused = false; }
    ~CatchErrors() { XSetErrorHandler(previous_); }
    CatchErrors(const CatchErrors&) = delete;
    CatchErrors& operator=(const CatchErrors&) = delete;
    bool refused() const { return g_refused; }

private:
    int (*previous_)(Display*, XErrorEvent*);
};

}  // namespace

struct X11Canvas::Impl {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    int completion = 0;  // the event type of a finished put
    XShmSegmentInfo shm{};
    XImage* image = nullptr;
    SDL_Surface* surface = nullptr;
    bool pending = false;  // the server has not yet said it read the last put
    bool refused = false;

    ~Impl() {
        dropImage();
        if (gc) XFreeGC(display, gc);
        if (display) XCloseDisplay(display);
    }

    bool makeImage(int width, int height) {
        CatchErrors errors;
        image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                                &shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (!image) return false;
        // The frame's pixels go in as they are: 32-bit XRGB, low byte first.
        if (image->bits_per_pixel != 32 || image->red_mask != 0xFF0000 ||
            image->green_mask != 0x00FF00 || image->blue_mask != 0x0000FF ||
            image->byte_order != LSBFirst) {
            XDestroyImage(image);
            image = nullptr;
            return false;
        }
        shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height,
                           IPC_CREAT | 0600);
        void* at = shm.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(shm.shmid, nullptr, 0);
        if (at == reinterpret_cast<void*>(-1)) {
            if (shm.shmid >= 0) shmctl(shm.shmid, IPC_RMID, nullptr);
            XDestroyImage(image);
            image = nullptr;
            return false;
        }
        shm.shmaddr = image->data = static_cast<char*>(at);
        shm.readOnly = False;
        const bool attached = XShmAttach(display, &shm) != 0;
        XSync(display, False);
        // The memory goes once both sides let go, however the game ends.
        shmctl(shm.shmid, IPC_RMID, nullptr);
        if (!attached || errors.refused()) {
            // A display elsewhere cannot share this machine's memory.
            shmdt(shm.shmaddr);
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
            return false;
        }
        surface = SDL_CreateRGBSurfaceWithFormatFrom(image->data, width, height, 32,
                                                     image->bytes_per_line, SDL_PIXELFORMAT_RGB888);
        return surface != nullptr;
    }

    void dropImage() {
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
        if (!image) return;
        CatchErrors errors;
        XShmDetach(display, &shm);
        // The server has let go of the memory before it is unmapped.
        XSync(display, False);
        shmdt(shm.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
        pending = false;
    }

    // Returns once the server has read the last put; at rest it long has,
    // and its word is waiting on the connection.
    void settle() {
        if (!pending) return;
        CatchErrors errors;
        XEvent event;
        if (!XCheckTypedEvent(display, completion, &event)) {
            // A put that failed has no word: a round trip settles both.
            XSync(display, False);
            while (XCheckTypedEvent(display, completion, &event)) {
            }
        }
        pending = false;
        if (errors.refused()) refused = true;
    }
};

std::unique_ptr<X11Canvas> X11Canvas::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (!impl->display) return nullptr;
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(impl->display, &major, &minor, &pixmaps)) return nullptr;
    impl->completion = XShmGetEventBase(impl->display) + ShmCompletion;
    impl->window = info.info.x11.window;
    XWindowAttributes attributes;
    {
        CatchErrors errors;
        const Status got = XGetWindowAttributes(impl->display, impl->window, &attributes);
        if (!got || errors.refused()) return nullptr;
    }
    impl->visual = attributes.visual;
    impl->depth = attributes.depth;
    XGCValues values;
    values.graphics_exposures = False;
    impl->gc = XCreateGC(impl->display, impl->window, GCGraphicsExposures, &values);
    return std::unique_ptr<X11Canvas>(new X11Canvas(std::move(impl)));
}

X11Canvas::X11Canvas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Canvas::~X11Canvas() = default;

bool X11Canvas::usable() const { return !impl_->refused; }

SDL_Surface* X11Canvas::surface(SDL_Window* window) {
    Impl& d = *impl_;
    d.settle();
    if (d.refused) return nullptr;
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    if (width <= 0 || height <= 0) return nullptr;
    if (!d.image || d.image->width != width || d.image->height != height) {
        d.dropImage();
        if (!d.makeImage(width, height)) {
            d.refused = true;
            return nullptr;
        }
    }
    return d.surface;
}

void X11Canvas::show(const SDL_Rect* rects, int count) {
    Impl& d = *impl_;
    if (!d.image || d.refused) return;
    CatchErrors errors;
    const SDL_Rect whole{0, 0, d.image->width, d.image->height};
    if (!rects) {
        rects = &whole;
        count = 1;
    }
    const auto part = [&](int i) {
        const int x0 = std::max(rects[i].x, 0);
        const int y0 = std::max(rects[i].y, 0);
        const int x1 = std::min(rects[i].x + rects[i].w, d.image->width);
        const int y1 = std::min(rects[i].y + rects[i].h, d.image->height);
        return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    };
    // Requests are done in order: the word that the last is read says all are.
    int last = -1;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect r = part(i);
        if (r.w > 0 && r.h > 0) last = i;
    }
    for (int i = 0; i <= last; ++i) {
        const SDL_Rect r = part(i);
        if (r.w <= 0 || r.h <= 0) continue;
        XShmPutImage(d.display, d.window, d.gc, d.image, r.x, r.y, r.x, r.y,
                     static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                     i == last ? True : False);
    }
    if (last >= 0) d.pending = true;
    XFlush(d.display);
    if (errors.refused()) d.refused = true;
}

#else

struct X11Canvas::Impl {};

std::unique_ptr<X11Canvas> X11Canvas::open(SDL_Window*) { return nullptr; }
X11Canvas::X11Canvas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11Canvas::~X11Canvas() = default;
bool X11Canvas::usable() const { return false; }
SDL_Surface* X11Canvas::surface(SDL_Window*) { return nullptr; }
void X11Canvas::show(const SDL_Rect*, int) {}

#endif

}  // namespace qf::platform
