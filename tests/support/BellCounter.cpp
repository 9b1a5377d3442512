// SPDX-License-Identifier: MIT
#include "BellCounter.h"

#include <X11/XKBlib.h>

namespace testsupport {

BellCounter::BellCounter(Display* ringer) : ringer(ringer) {
  int errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
  display = XkbOpenDisplay(nullptr, &eventBase, &errorBase, &major, &minor, &reason);
  if (!display) return;
  XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  // The round trip makes the server take the selection before the constructor returns, so a bell
  // rung straight afterwards is counted.
  XSync(display, False);
}

BellCounter::~BellCounter() {
  if (display) XCloseDisplay(display);
}

int BellCounter::take() {
  if (!display) return -1;
  if (ringer) XSync(ringer, False);
  // Notifications the server has already sent are queued here once this returns, so the loop
  // drains them without waiting.
  XSync(display, False);
  int bells = 0;
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
    // XKB events share one event code, so the subtype must be tested too.
    if (event.type == eventBase && reinterpret_cast<XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify)
      ++bells;
  }
  return bells;
}

}  // namespace testsupport
