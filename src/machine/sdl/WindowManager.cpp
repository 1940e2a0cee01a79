#include "machine/sdl/WindowManager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VQ_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace machine::sdl {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VQ_HAVE_X11)

namespace {

// Hands the 32-bit items of a property of the root window to use; false
// when the property is not there.
template <typename Use>
bool withRootProperty(Display* display, const char* name, Atom type, Use use)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return false;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4096, False, type,
                                          &actualType, &format, &count, &after, &data);
    bool result = false;
    if (status == Success && data && actualType == type && format == 32 && count > 0)
        result = use(reinterpret_cast<const unsigned long*>(data), count);
    if (data)
        XFree(data);
    return result;
}

}  // namespace

bool windowSystemDoesFullscreen(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;  // elsewhere the desktop itself places windows
    Display* display = info.info.x11.display;
    // A window manager that follows the desktop conventions names its window
    // on the root window and lists what it supports there.
    const bool manager = withRootProperty(display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW,
                                          [](const unsigned long*, unsigned long) { return true; });
    const Atom fullscreenState = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    return manager && fullscreenState != None &&
           withRootProperty(display, "_NET_SUPPORTED", XA_ATOM, [&](const unsigned long* atoms, unsigned long count) {
               for (unsigned long i = 0; i < count; ++i)
                   if (atoms[i] == fullscreenState)
                       return true;
               return false;
           });
}

#else

bool windowSystemDoesFullscreen(SDL_Window*) { return true; }

#endif

}  // namespace machine::sdl
