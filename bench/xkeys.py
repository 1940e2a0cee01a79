"""Real key presses for a window on the X display, through the XTEST extension.

A key sent this way goes through the X server exactly like one from a
keyboard. Each press is stamped on the monotonic clock once the server has
taken it (after XSync), so that the game's trace can be set against it.
"""

import ctypes
import ctypes.util
import time

_Window = ctypes.c_ulong
_KeySym = ctypes.c_ulong
_RevertToParent = 2
_CurrentTime = 0


def _library(name, fallback):
    return ctypes.CDLL(ctypes.util.find_library(name) or fallback)


class XKeys:
    def __init__(self):
        self._x = _library("X11", "libX11.so.6")
        self._xtst = _library("Xtst", "libXtst.so.6")
        x = self._x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = _Window
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_Window), ctypes.POINTER(_Window),
                                 ctypes.POINTER(ctypes.POINTER(_Window)), ctypes.POINTER(ctypes.c_uint)]
        x.XFetchName.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(ctypes.c_char_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSetInputFocus.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_ulong]
        x.XStringToKeysym.restype = _KeySym
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, _KeySym]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self._display = x.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("cannot open the X display")

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None

    def _children(self, window):
        root, parent = _Window(), _Window()
        children = ctypes.POINTER(_Window)()
        count = ctypes.c_uint()
        if not self._x.XQueryTree(self._display, window, ctypes.byref(root), ctypes.byref(parent),
                                  ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self._x.XFree(children)
        return found

    def _name(self, window):
        name = ctypes.c_char_p()
        if not self._x.XFetchName(self._display, window, ctypes.byref(name)) or not name.value:
            return None
        text = name.value.decode("latin-1")
        self._x.XFree(name)
        return text

    def find_window(self, title, timeout=10.0):
        """The first window with this title, waiting for it to appear."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pending = [self._x.XDefaultRootWindow(self._display)]
            while pending:
                window = pending.pop()
                if self._name(window) == title:
                    return window
                pending.extend(self._children(window))
            time.sleep(0.05)
        raise RuntimeError(f"no window titled {title} appeared")

    def focus(self, window):
        self._x.XSetInputFocus(self._display, window, _RevertToParent, _CurrentTime)
        self._x.XSync(self._display, 0)

    def _keycode(self, keysym_name):
        keysym = self._x.XStringToKeysym(keysym_name.encode())
        code = self._x.XKeysymToKeycode(self._display, keysym)
        if not code:
            raise RuntimeError(f"no key for {keysym_name}")
        return code

    def press(self, keysym_name, modifier=None):
        """Presses the key (with a modifier held) and returns the monotonic
        time in seconds at which the server had the press."""
        code = self._keycode(keysym_name)
        held = self._keycode(modifier) if modifier else None
        if held:
            self._xtst.XTestFakeKeyEvent(self._display, held, 1, 0)
        self._xtst.XTestFakeKeyEvent(self._display, code, 1, 0)
        self._x.XSync(self._display, 0)
        return time.monotonic(), code, held

    def release(self, pressed):
        _, code, held = pressed
        self._xtst.XTestFakeKeyEvent(self._display, code, 0, 0)
        if held:
            self._xtst.XTestFakeKeyEvent(self._display, held, 0, 0)
        self._x.XSync(self._display, 0)

    def tap(self, keysym_name, modifier=None, hold=0.03):
        """Presses and releases the key; returns the time of the press."""
        pressed = self.press(keysym_name, modifier)
        time.sleep(hold)
        self.release(pressed)
        return pressed[0]

    def type_every(self, keysym_names, interval):
        """Taps the keys one after the other, one every interval seconds, on a
        fixed schedule; returns the press times."""
        start = time.monotonic()
        times = []
        for i, name in enumerate(keysym_names):
            wait = start + i * interval - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            times.append(self.tap(name))
        return times
