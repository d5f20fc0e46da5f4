"""A window's pixels read straight from its X server (XGetImage through
libX11), in this process: the same request a screen-capture program makes,
without starting one for every picture (starting ImageMagick's `import`
cost a fifth of a second of processor time a capture, and the checks
capture in loops while they wait for a frame)."""

import ctypes
import time

_X = ctypes.CDLL("libX11.so.6")

_ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)
_Z_PIXMAP = 2
_LSB_FIRST = 0


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


_X.XOpenDisplay.argtypes = [ctypes.c_char_p]
_X.XOpenDisplay.restype = ctypes.c_void_p
_X.XCloseDisplay.argtypes = [ctypes.c_void_p]
_X.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_X.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
_X.XGetGeometry.restype = ctypes.c_int
_X.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_ulong)]
_X.XTranslateCoordinates.restype = ctypes.c_int
_X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                         ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_X.XGetImage.restype = ctypes.POINTER(_XImage)
_X.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]

# Xlib's default handler of a protocol error (a window already gone, say)
# ends the process; this one only counts, and the request's result tells.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_errors = [0]


@_ERROR_HANDLER
def _count_error(_display, _event):
    _errors[0] += 1
    return 0


_X.XSetErrorHandler(_count_error)


class _Unreadable(RuntimeError):
    """The window is there, but its pixels cannot be read now."""


def _shift_of(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def window_rgb(display, window):
    """(width, height, rgb bytes) of the window `window` (its id, as xdotool
    prints it) on `display` (":N"); RuntimeError when it cannot be read."""
    connection = _X.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open X display {display}")
    try:
        # A window manager moving a window to or from full screen can leave it
        # unviewable for a moment; only a window gone, or one that stays
        # unreadable, is an error.
        deadline = time.monotonic() + 2
        while True:
            try:
                return _read(connection, int(window))
            except _Unreadable:
                if time.monotonic() >= deadline:
                    raise
                time.sleep(0.02)
    finally:
        _X.XCloseDisplay(connection)


def _geometry(connection, drawable):
    """(root, width, height) of a window, or None when it cannot be asked."""
    root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    width, height, border, depth = (ctypes.c_uint() for _ in range(4))
    if not _X.XGetGeometry(connection, drawable, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                           ctypes.byref(width), ctypes.byref(height), ctypes.byref(border),
                           ctypes.byref(depth)):
        return None
    return root.value, width.value, height.value


def _visible_part(connection, window):
    """The part of the window that lies on the screen, as (x, y, width,
    height) in the window: the server hands out no pixels beyond the screen's
    edge, as a window being moved to or from full screen can briefly reach."""
    geometry = _geometry(connection, window)
    if geometry is None:
        raise RuntimeError(f"window {window} cannot be read (it is gone?)")
    root, width, height = geometry
    _, screen_width, screen_height = _geometry(connection, root)
    at_x, at_y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    _X.XTranslateCoordinates(connection, window, root, 0, 0, ctypes.byref(at_x), ctypes.byref(at_y),
                             ctypes.byref(child))
    left, top = max(0, -at_x.value), max(0, -at_y.value)
    right = min(width, screen_width - at_x.value)
    bottom = min(height, screen_height - at_y.value)
    if right <= left or bottom <= top:
        raise _Unreadable(f"window {window} is off the screen")
    return left, top, right - left, bottom - top


def _read(connection, window):
    _errors[0] = 0
    x, y, width, height = _visible_part(connection, window)
    image = _X.XGetImage(connection, window, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
    _X.XSync(connection, 0)
    if not image or _errors[0]:
        if image:
            _X.XDestroyImage(image)
        raise _Unreadable(f"window {window} cannot be read (unmapped?)")
    try:
        return _rgb_of(image.contents)
    finally:
        _X.XDestroyImage(image)


def _rgb_of(image):
    if image.bits_per_pixel != 32 or image.byte_order != _LSB_FIRST:
        raise RuntimeError(f"unexpected X image: {image.bits_per_pixel} bits a pixel, "
                           f"byte order {image.byte_order}")
    w, h, stride = image.width, image.height, image.bytes_per_line
    raw = ctypes.string_at(image.data, stride * h)
    if stride != w * 4:
        raw = b"".join(raw[row * stride:row * stride + w * 4] for row in range(h))
    rgb = bytearray(w * h * 3)
    # A 32-bit little-endian pixel holds each channel in the byte its mask names.
    for channel, mask in enumerate((image.red_mask, image.green_mask, image.blue_mask)):
        rgb[channel::3] = raw[_shift_of(mask) // 8::4]
    return w, h, bytes(rgb)
