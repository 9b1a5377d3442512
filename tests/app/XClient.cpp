// SPDX-License-Identifier: MIT
#include "XClient.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "ChildProcess.h"

namespace {

using testsupport::nowMs;

// Errors such as BadWindow for a window that vanished between two requests
// are expected while the program quits; the calls report them by their
// results instead.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

void pause(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

}  // namespace

// On failure the display stays null and connected() is false. Apart from the destructor, the
// methods here use the display without testing it, so callers check connected() first.
XClient::XClient() {
  display = XOpenDisplay(nullptr);
  if (!display) return;
  // Xlib's default handler ends the process on a protocol error, and the handler set here holds
  // for the whole process, not just this connection.
  XSetErrorHandler(ignoreErrors);
  root = DefaultRootWindow(display);
  int event, error, major, minor;
  hasXTest = XTestQueryExtension(display, &event, &error, &major, &minor);
  // Never mapped, yet still a child of the root, so it turns up in children(root). It serves as
  // selection owner and as requestor; SelectionNotify reaches it without being named in the event
  // mask.
  own = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, own, PropertyChangeMask);
  XSync(display, False);
}

XClient::~XClient() {
  if (!display) return;
  XDestroyWindow(display, own);
  XCloseDisplay(display);
}

int XClient::screenWidth() const { return DisplayWidth(display, DefaultScreen(display)); }
int XClient::screenHeight() const { return DisplayHeight(display, DefaultScreen(display)); }

void XClient::flush() { XFlush(display); }

int XClient::bellsSinceLastCall() { return bells.take(); }

// The order is bottom to top. A window that has vanished gives an empty list, just like one
// without children.
std::vector<Window> XClient::children(Window window) {
  std::vector<Window> result;
  Window rootReturn, parentReturn;
  Window* list = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &rootReturn, &parentReturn, &list, &count)) {
    result.assign(list, list + count);
  }
  if (list) XFree(list);
  return result;
}

bool XClient::exists(Window window) {
  XWindowAttributes a;
  return XGetWindowAttributes(display, window, &a) != 0;
}

bool XClient::viewable(Window window) {
  XWindowAttributes a;
  // IsViewable also requires every ancestor to be mapped, so a mapped widget on a hidden page does
  // not count.
  return XGetWindowAttributes(display, window, &a) && a.map_state == IsViewable;
}

XClient::Rect XClient::geometry(Window window) {
  Rect r;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a)) return r;
  Window child;
  // The attributes give a position relative to the parent, so the window's origin is translated to
  // the root: without borders, a child at (10, 20) in a top-level window at (100, 50) gives (110,
  // 70). A vanished window returns the all-zero Rect above.
  XTranslateCoordinates(display, window, root, 0, 0, &r.x, &r.y, &child);
  r.width = a.width;
  r.height = a.height;
  return r;
}

Window XClient::waitForTopLevel(const std::string& title, int timeoutMs) {
  long long deadline = nowMs() + timeoutMs;
  for (;;) {
    for (Window w : children(root)) {
      char* name = nullptr;
      bool match = false;
      if (XFetchName(display, w, &name) && name) {
        match = title == name;
        XFree(name);
      }
      if (match && viewable(w)) return w;
    }
    // Testing the deadline after the search means that even a timeout of 0 looks once.
    if (nowMs() >= deadline) return None;
    pause(20);
  }
}

std::vector<Window> XClient::viewableTopLevelsExcept(const std::vector<Window>& known) {
  std::vector<Window> result;
  for (Window w : children(root)) {
    if (w == own || std::find(known.begin(), known.end(), w) != known.end()) continue;
    if (viewable(w)) result.push_back(w);
  }
  return result;
}

Window XClient::waitForNewTopLevel(const std::vector<Window>& known, int timeoutMs) {
  long long deadline = nowMs() + timeoutMs;
  for (;;) {
    std::vector<Window> found = viewableTopLevelsExcept(known);
    // The list keeps stacking order, so the last entry is the topmost new window.
    if (!found.empty()) return found.back();
    if (nowMs() >= deadline) return None;
    pause(20);
  }
}

bool XClient::waitForViewable(Window window, bool wanted, int timeoutMs) {
  long long deadline = nowMs() + timeoutMs;
  for (;;) {
    // A destroyed window counts as not viewable, so waiting for false also succeeds when it is
    // gone.
    if (viewable(window) == wanted) return true;
    if (nowMs() >= deadline) return false;
    pause(20);
  }
}

bool XClient::waitForDestroyed(Window window, int timeoutMs) {
  long long deadline = nowMs() + timeoutMs;
  for (;;) {
    if (!exists(window)) return true;
    if (nowMs() >= deadline) return false;
    pause(20);
  }
}

void XClient::click(int x, int y, int count, unsigned button) {
  XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
  // Sent ahead of the press, with a pause, so that the program can handle the pointer's arrival
  // first.
  XFlush(display);
  pause(30);
  for (int i = 0; i < count; i++) {
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XFlush(display);
    pause(30);
  }
  // Waits for the server to process the requests, not for the program to react to them.
  XSync(display, False);
}

unsigned XClient::keycodeFor(const std::string& keysymName) {
  KeySym sym = XStringToKeysym(keysymName.c_str());
  if (sym == NoSymbol) return 0;
  return XKeysymToKeycode(display, sym);
}

void XClient::key(const std::string& keysymName, const std::vector<std::string>& modifiers) {
  unsigned code = keycodeFor(keysymName);
  // Leaving before any modifier goes down keeps an unknown key name from sending a bare modifier
  // press.
  if (code == 0) return;
  for (const std::string& m : modifiers) XTestFakeKeyEvent(display, keycodeFor(m), True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
    XTestFakeKeyEvent(display, keycodeFor(*m), False, CurrentTime);
  XSync(display, False);
  pause(15);
}

void XClient::type(const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '.': key("period"); break;
      case ',': key("comma"); break;
      case '-': key("minus"); break;
      case '+': key("plus", {"Shift_L"}); break;
      case ' ': key("space"); break;
      default:
        if (c >= 'A' && c <= 'Z') {
          // A keycode names a key, not a case, so 'X' is sent as "x" with Shift held.
          key(std::string(1, static_cast<char>(c - 'A' + 'a')), {"Shift_L"});
        } else {
          // Works where the character is its own keysym name, as for letters and digits; for
          // another character, such as '/', key() finds no keysym and types nothing.
          key(std::string(1, c));
        }
    }
  }
}

bool XClient::ownPrimary() {
  XSetSelectionOwner(display, XA_PRIMARY, own, CurrentTime);
  XSync(display, False);
  // Setting the owner brings no reply, so asking the server is what confirms it.
  return XGetSelectionOwner(display, XA_PRIMARY) == own;
}

bool XClient::convertPrimary(std::string* text, long long deadline) {
  Atom property = XInternAtom(display, "MENSURO_TEST_SELECTION", False);
  // Clears any earlier transfer, so the property read below can only come from this request.
  XDeleteProperty(display, own, property);
  XConvertSelection(display, XA_PRIMARY, XA_STRING, property, own, CurrentTime);
  XFlush(display);
  for (;;) {
    XEvent event;
    // Drained before poll(), because an event Xlib has already queued no longer makes the socket
    // readable.
    while (XCheckTypedWindowEvent(display, own, SelectionNotify, &event)) {
      // The owner refused the conversion to a string.
      if (event.xselection.property == None) return false;
      Atom type;
      int format;
      unsigned long items, after;
      unsigned char* data = nullptr;
      // The length counts 32-bit units, so at most 262144 bytes are read.
      if (XGetWindowProperty(display, own, property, 0, 65536, True, AnyPropertyType, &type, &format,
                             &items, &after, &data) != Success)
        return false;
      text->assign(data ? reinterpret_cast<char*>(data) : "", data ? items : 0);
      if (data) XFree(data);
      return true;
    }
    long long left = deadline - nowMs();
    if (left <= 0) return false;
    pollfd p = {ConnectionNumber(display), POLLIN, 0};
    // Sleeps until data arrives, but 50 ms at most: with 5000 ms left it waits up to 50, with 12
    // left up to 12.
    poll(&p, 1, static_cast<int>(std::min<long long>(left, 50)));
  }
}

bool XClient::readTextField(const Rect& r, std::string* text, int timeoutMs) {
  // One deadline covers both the wait for a new owner and the transfer.
  long long deadline = nowMs() + timeoutMs;
  // Taking the selection first means that a later owner is the program,
  // holding the text that this triple-click selected.
  if (!ownPrimary()) return false;
  click(r, 3);
  for (;;) {
    Window owner = XGetSelectionOwner(display, XA_PRIMARY);
    if (owner != None && owner != own) break;
    if (nowMs() >= deadline) return false;
    pause(20);
  }
  return convertPrimary(text, deadline);
}

void XClient::focus(Window window) {
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
}

void XClient::sendDeleteWindow(Window window) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window.
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}
