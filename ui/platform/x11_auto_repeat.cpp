// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/x11_auto_repeat.h"

#include <QGuiApplication>

#ifdef OVALITH_X11
// Last: the X headers define macros (None, KeyPress, Bool) that clash with Qt's names.
#include <X11/XKBlib.h>
#endif

namespace ovalith {

bool RequestDetectableAutoRepeat() {
#ifdef OVALITH_X11
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return false;
  int supported = 0;
  return XkbSetDetectableAutoRepeat(x11->display(), 1, &supported) && supported;
#else
  return false;
#endif
}

}  // namespace ovalith
