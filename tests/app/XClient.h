// SPDX-License-Identifier: MIT
// The test's own connection to the X server: it finds the program's windows,
// reads their geometry and mapping, and acts as a person would, with real
// input events (XTest) and the window manager's close message. Every wait is
// bounded.
#ifndef MENSURO_TESTS_APP_XCLIENT_H
#define MENSURO_TESTS_APP_XCLIENT_H

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "BellCounter.h"

class XClient {
public:
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;  // x, y relative to the root window
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
  };

  XClient();
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // False when DISPLAY names no server that accepts us, or XTest is missing.
  bool connected() const { return display != nullptr && hasXTest; }

  int screenWidth() const;
  int screenHeight() const;

  // The first viewable child of the root window titled title, waiting at
  // most timeoutMs for it to appear; None when there is none by then.
  Window waitForTopLevel(const std::string& title, int timeoutMs);
  // Viewable children of the root window other than the given ones: the
  // program's popups (an open menu pane, a shown tooltip).
  std::vector<Window> viewableTopLevelsExcept(const std::vector<Window>& known);
  // Waits at most timeoutMs for a viewable top-level window that is not in known.
  Window waitForNewTopLevel(const std::vector<Window>& known, int timeoutMs);
  // True while window exists on the server.
  bool exists(Window window);

  // Child windows in the server's stacking order (for the toolkit: creation order).
  std::vector<Window> children(Window window);
  bool viewable(Window window);
  Rect geometry(Window window);
  // Waits at most timeoutMs until viewable(window) == wanted.
  bool waitForViewable(Window window, bool wanted, int timeoutMs);

  // Mouse: moves to (x, y) of the root window and clicks button count times.
  void click(int x, int y, int count = 1, unsigned button = Button1);
  void click(const Rect& r, int count = 1) { click(r.centreX(), r.centreY(), count); }

  // Keyboard: presses and releases a key given by its keysym name ("Tab",
  // "Return", "q", "period", "Down"), holding the named modifier keys
  // ("Control_L", "Alt_L", "Shift_L") around it.
  void key(const std::string& keysymName, const std::vector<std::string>& modifiers = {});
  // Types text character by character (digits, letters, '.', '-', '+', ' ').
  void type(const std::string& text);

  // Triple-clicks the text field at r, which selects its whole text, and
  // returns what the PRIMARY selection then holds. Fails (returns false)
  // when no other client takes the selection within timeoutMs.
  bool readTextField(const Rect& r, std::string* text, int timeoutMs = 5000);

  // Sends window the WM_DELETE_WINDOW message, as a window manager's close
  // button does.
  void sendDeleteWindow(Window window);

  // Gives window the keyboard focus, as a window manager does for the window
  // it activates.
  void focus(Window window);

  // Waits at most timeoutMs until window is gone from the server.
  bool waitForDestroyed(Window window, int timeoutMs);

  // The number of bells (XkbBellNotify events) rung on the server since the
  // last call, or since this client connected. A bell reaches the server
  // once the ringing client flushes its connection, which the toolkit does
  // before it waits for the next event; so read the count after an action
  // that needs an answer from the program (such as readTextField).
  int bellsSinceLastCall();

  void flush();

private:
  bool ownPrimary();
  bool convertPrimary(std::string* text, long long deadline);
  unsigned keycodeFor(const std::string& keysymName);

  Display* display = nullptr;
  Window root = 0;
  Window own = 0;  // our own unmapped window, for selection transfers
  bool hasXTest = false;
  testsupport::BellCounter bells;  // counts from this client's start
};

#endif
