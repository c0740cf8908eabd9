// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/x11_window_move.h"

#include <QGuiApplication>
#include <QWindow>

#include <cmath>

#ifdef OVALITH_X11
// Last: the X headers define macros (None, KeyPress, Bool) that clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#ifdef OVALITH_X11

namespace ovalith {
namespace {

constexpr long kMoveResizeMove = 8;     // _NET_WM_MOVERESIZE_MOVE
constexpr long kSourceApplication = 1;  // asked for by a normal application

// The window manager names _NET_WM_MOVERESIZE among the hints it supports.
bool WindowManagerMoves(Display* display, Window root, Atom moveResize) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  // The length 4096 counts 32-bit units, so one call reads up to 4096 atoms from the start of the
  // list. A failed call or a null result counts as no support.
  if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) !=
          Success ||
      !data)
    return false;
  bool found = false;
  if (type == XA_ATOM && format == 32) {
    // Xlib returns format 32 data as an array of C longs, even where a long has 64 bits, so the
    // items can be read as Atom directly.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == moveResize;
  }
  XFree(data);
  return found;
}

}  // namespace
#endif

bool StartX11WindowMove(QWindow* window, QPoint travelled) {
#ifdef OVALITH_X11
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display || !window) return false;
  const Window root = DefaultRootWindow(display);
  const Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
  if (!WindowManagerMoves(display, root, moveResize)) return false;

  Window rootReturn = 0, child = 0;
  int rootX = 0, rootY = 0, winX = 0, winY = 0;
  unsigned int buttons = 0;
  // One query gives both the pointer's place on the root window and the buttons held now. It fails
  // when the pointer is on another X screen.
  if (!XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &buttons)) return false;
  const int button = (buttons & Button1Mask)   ? Button1
                     : (buttons & Button2Mask) ? Button2
                     : (buttons & Button3Mask) ? Button3
                                               : 0;
  if (button == 0) return false;  // released meanwhile: nothing to carry the window
  const qreal ratio = window->devicePixelRatio();

  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = static_cast<Window>(window->winId());
  event.xclient.message_type = moveResize;
  event.xclient.format = 32;
  // The message carries the place where the drag began, in device pixels, while `travelled` is in
  // Qt's scaled pixels. With the pointer at 512, 6 pixels travelled and a ratio of 2, the start is
  // 512 - 12 = 500.
  event.xclient.data.l[0] = rootX - std::lround(travelled.x() * ratio);
  event.xclient.data.l[1] = rootY - std::lround(travelled.y() * ratio);
  event.xclient.data.l[2] = kMoveResizeMove;
  event.xclient.data.l[3] = button;
  event.xclient.data.l[4] = kSourceApplication;
  // The window manager takes the pointer for the move.
  XUngrabPointer(display, CurrentTime);
  // The message goes to the root window with the substructure masks, which is how a window manager
  // receives requests about other programs' windows. The grab is released first, or the window
  // manager could not take the pointer.
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  // Xlib buffers requests, so without the flush the move could start late. True means that the
  // request was sent, not that the window has moved.
  XFlush(display);
  return true;
#else
  (void)window;
  (void)travelled;
  return false;
#endif
}

}  // namespace ovalith
