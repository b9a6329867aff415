#!/usr/bin/env python3
"""Keeps the ICCCM window state (WM_STATE) of an X server's top-level windows,
the one part of a window manager's work that Wine waits for: it marks each
window it hands to a window manager normal when it is mapped and withdrawn
when it is unmapped, and Wine, which waits up to 2 s for that mark before it
hides or shows the window again, goes on at once. Nothing else changes: no
window is framed, placed, moved or given the focus, as in an X server with
no window manager at all.

Run on $DISPLAY until ended; prints "ready" once it sees every window."""
import ctypes
import ctypes.util
import sys

_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_UNMAP_NOTIFY = 18
_MAP_NOTIFY = 19
_PROP_MODE_REPLACE = 0
_NORMAL_STATE = 1
_NONE = 0


class _Structure(ctypes.Structure):
    """The head that XMapEvent and XUnmapEvent share, to the field that
    tells an override-redirect window (in XMapEvent) from another."""

    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


class _Event(ctypes.Union):
    _fields_ = [("head", _Structure), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def main():
    # By its soname, which is quicker to load than to look up.
    name = "libX11.so.6"
    try:
        x = ctypes.CDLL(name)
    except OSError:
        name = ctypes.util.find_library("X11")
        if name is None:
            sys.exit("window_states: libX11 is missing")
        x = ctypes.CDLL(name)
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    x.XChangeProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
        ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int,
    ]
    x.XDeleteProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
    x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]

    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("window_states: cannot open the display")
    # A window can be gone by the time its state is written: not an error.
    ignore = _ERROR_HANDLER(lambda _display, _error: 0)
    x.XSetErrorHandler(ignore)
    root = x.XDefaultRootWindow(display)
    wm_state = x.XInternAtom(display, b"WM_STATE", 0)
    x.XSelectInput(display, root, _SUBSTRUCTURE_NOTIFY_MASK)
    x.XSync(display, 0)
    print("ready", flush=True)

    normal = (ctypes.c_long * 2)(_NORMAL_STATE, _NONE)
    marked = set()
    event = _Event()
    while True:
        x.XNextEvent(display, ctypes.byref(event))
        head = event.head
        if head.event != root:
            continue
        if head.type == _MAP_NOTIFY and not head.override_redirect:
            x.XChangeProperty(display, head.window, wm_state, wm_state, 32,
                              _PROP_MODE_REPLACE, normal, 2)
            marked.add(head.window)
        elif head.type == _UNMAP_NOTIFY and head.window in marked:
            x.XDeleteProperty(display, head.window, wm_state)
            marked.discard(head.window)
        else:
            continue
        x.XFlush(display)


if __name__ == "__main__":
    main()
