// SPDX-License-Identifier: MIT
#include "WidgetTesting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "units/units.h"
#include "widgets/UnitWidget.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace FX;

namespace widgettest {

namespace {

FXApp* theApp = nullptr;


// Deletes the application (and whatever windows a failed test left) after
// the last test.
class AppEnvironment : public testing::Environment {
public:
  void TearDown() override {
    delete theApp;
    theApp = nullptr;
  }
};

// Registration happens while the program's globals are initialised, before any test runs.
// GoogleTest takes ownership of the environment, so the pointer is never deleted here.
const testing::Environment* const appEnvironment =
    testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

int sequence = 0;

// Widgets need a live application, so everything here reaches it through this call instead of
// using theApp directly. TearDown sets the pointer back to null, so a later call would build a new
// application rather than return a deleted one.
FXApp* app() {
  if (!theApp) {
    // Static because the application keeps referring to its arguments after init returns.
    static int argc = 1;
    static char name[] = "widgets_test";
    static char* argv[] = {name, nullptr};
    theApp = new FXApp("MensuroTest", "Mensuro");
    theApp->init(argc, argv);
    theApp->create();
    EXPECT_TRUE(unitsInit());
  }
  return theApp;
}

void pump(int rounds) {
  FXApp* a = app();
  for (int i = 0; i < rounds; ++i) {
    // The round trip makes the server carry out all requests sent so far, so the events they cause
    // are already queued when runWhileEvents looks. False keeps those events; True would discard
    // them.
    XSync(static_cast<Display*>(a->getDisplay()), False);
    a->runWhileEvents();
  }
}

// The condition is tested before the clock, so one that already holds returns true without
// pumping. The steady clock keeps the limit independent of changes to the system time.
bool pumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pump(1);
    usleep(2000);
  }
  return true;
}

Shell::Shell() {
  window = new FXMainWindow(app(), "Widget test", nullptr, nullptr, DECOR_ALL, 0, 0, 400, 300);
  frame = new FXVerticalFrame(window, LAYOUT_FILL_X | LAYOUT_FILL_Y);
}

Shell::~Shell() { delete window; }

bool Shell::showWithFocus() {
  window->create();
  window->show(PLACEMENT_DEFAULT);
  Display* display = static_cast<Display*>(app()->getDisplay());
  // The X server answers XSetInputFocus with an error if the window is not viewable, so the focus
  // request has to wait for the mapping.
  const bool viewable = pumpUntil([&] {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window->id(), &attributes) &&
           attributes.map_state == IsViewable;
  });
  if (!viewable) return false;
  XSetInputFocus(display, window->id(), RevertToParent, CurrentTime);
  // hasFocus changes only once the toolkit has handled the server's focus event, hence more
  // pumping after the request.
  return pumpUntil([&] { return window->hasFocus(); });
}

FXEvent keyEvent(FXint code, FXint state, const char* text) {
  FXEvent event = FXEvent();
  event.type = SEL_KEYPRESS;
  event.code = code;
  event.state = state;
  event.text = text;
  return event;
}

// Calls the handler directly, bypassing the X server, so the window needs neither focus nor to be
// shown. The window also stands as the sender.
long pressKey(FXWindow* window, FXint code, FXint state, const char* text) {
  FXEvent event = keyEvent(code, state, text);
  return window->handle(window, FXSEL(SEL_KEYPRESS, 0), &event);
}

// Coordinates are relative to the root window, and -1 means the screen the pointer is on. Pumping
// between steps lets the widget handle the motion before the press, and the press before the
// release.
void realClickAt(FXint x, FXint y, unsigned button) {
  Display* display = static_cast<Display*>(app()->getDisplay());
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  pump();
  XTestFakeButtonEvent(display, button, True, CurrentTime);
  pump();
  XTestFakeButtonEvent(display, button, False, CurrentTime);
  pump();
}

void realClick(FXWindow* window, unsigned button) {
  FXint x = 0, y = 0;
  // Turns the window's middle into root coordinates: a 101 by 21 window is clicked at its own
  // point (50, 10).
  window->translateCoordinatesTo(x, y, app()->getRootWindow(), window->getWidth() / 2,
                                 window->getHeight() / 2);
  realClickAt(x, y, button);
}

void realKey(unsigned long keysym, unsigned long modifier) {
  Display* display = static_cast<Display*>(app()->getDisplay());
  // A keysym is reduced to its physical key, so XK_A alone types a lower-case letter; the capital
  // needs XK_Shift_L as modifier. Keycode 0 means the keyboard has no such key.
  const KeyCode code = XKeysymToKeycode(display, keysym);
  const KeyCode held = modifier == 0 ? 0 : XKeysymToKeycode(display, modifier);
  EXPECT_NE(0, code) << keysym;
  if (held) XTestFakeKeyEvent(display, held, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  if (held) XTestFakeKeyEvent(display, held, False, CurrentTime);
  pump();
}

bool viewable(FXID window) {
  Display* display = static_cast<Display*>(app()->getDisplay());
  return pumpUntil([&] {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
  });
}

// The ranges cover every identifier, so the handlers see messages whatever ID the sender uses.
FXDEFMAP(Recorder) RecorderMap[] = {
  FXMAPFUNCS(SEL_COMMAND, 0, 65535, Recorder::onCommand),
  FXMAPFUNCS(SEL_CHANGED, 0, 65535, Recorder::onCommand),
  FXMAPFUNCS(SEL_KEYPRESS, 0, 65535, Recorder::onKeyPress),
  FXMAPFUNCS(SEL_REPLACED, 0, 65535, Recorder::onReplaced),
};

FXIMPLEMENT(Recorder, FXObject, RecorderMap, ARRAYNUMBER(RecorderMap))

long Recorder::onCommand(FXObject* sender, FXSelector sel, void* ptr) {
  Message message{FXSELTYPE(sel), FXSELID(sel), sender, std::string(), 0.0, ++sequence};
  // The identifier decides how ptr is read. Under any other ID it must be null or a C string,
  // because nothing here can check its type.
  switch (FXSELID(sel)) {
    case FXWindow::ID_GETREALVALUE:
      messages.push_back(message);
      // The query is recorded even when unanswered; 0 tells the sender that nobody handled it, and
      // its double stays untouched.
      if (!answersValue) return 0;
      *static_cast<double*>(ptr) = value;
      return 1;
    case FXWindow::ID_SETREALVALUE:
    case UnitWidget::ID_UNITS_CHANGED:
      if (ptr) message.number = *static_cast<double*>(ptr);
      break;
    default:
      if (ptr) message.text = static_cast<const char*>(ptr);
      break;
  }
  messages.push_back(message);
  return 1;
}

long Recorder::onKeyPress(FXObject* sender, FXSelector sel, void*) {
  messages.push_back(Message{FXSELTYPE(sel), FXSELID(sel), sender, std::string(), 0.0, ++sequence});
  // Returning 1 marks the key as handled, which is the veto; 0 leaves it to the sender.
  return vetoKeys ? 1 : 0;
}

long Recorder::onReplaced(FXObject* sender, FXSelector sel, void* ptr) {
  Message message{FXSELTYPE(sel), FXSELID(sel), sender, std::string(), 0.0, ++sequence};
  if (ptr) message.number = *static_cast<double*>(ptr);
  messages.push_back(message);
  return 1;
}

// Returns copies in order of arrival. Their seq values can be compared across several recorders,
// since all share one counter.
std::vector<Message> Recorder::of(FXuint type, FXuint id) const {
  std::vector<Message> found;
  for (const Message& message : messages)
    if (message.type == type && message.id == id) found.push_back(message);
  return found;
}

BellCounter::BellCounter() : testsupport::BellCounter(static_cast<Display*>(app()->getDisplay())) {}

void RealInputTest::SetUp() {
  display = static_cast<Display*>(app()->getDisplay());
  int event = 0, error = 0, major = 0, minor = 0;
  // A fatal failure in SetUp makes GoogleTest skip the test body.
  ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
}

void RealInputTest::retype(FXTextField* field, std::initializer_list<unsigned long> keys) {
  realClick(field);
  // Keys go to whichever window has the focus, so typing waits for it. A failed assertion leaves
  // only this function; the calling test goes on.
  ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
  realKey(XK_End);
  // With "km" in the field, two presses delete and two find nothing left; a fifth character would
  // survive.
  for (int i = 0; i < 4; ++i) realKey(XK_BackSpace);
  for (unsigned long k : keys) realKey(k);
}

namespace {
// A member pointer taken through a derived class reads the protected member
// of any window.
struct FlagAccess : FXWindow {
  static constexpr FXuint FXWindow::*flagsMember = &FlagAccess::flags;
  static constexpr FXuint update = FLAG_UPDATE;
  static constexpr FXuint changed = FLAG_CHANGED;
};
}  // namespace

// The extern declarations in the header give these constants external linkage, which a
// namespace-scope const otherwise lacks.
const FXuint WINDOW_FLAG_UPDATE = FlagAccess::update;
const FXuint WINDOW_FLAG_CHANGED = FlagAccess::changed;

FXuint windowFlags(const FXWindow* window) { return window->*FlagAccess::flagsMember; }

bool allSelected(const FXTextField* field) {
  const FXint length = field->getText().length();
  // Empty text counts as not selected, which also keeps length - 1 from becoming -1 below.
  if (length == 0) return false;
  // The cursor may lie on either side of the anchor: for three characters, anchor 3 and cursor 0
  // still give low 0 and high 3.
  const FXint low = FXMIN(field->getAnchorPos(), field->getCursorPos());
  const FXint high = FXMAX(field->getAnchorPos(), field->getCursorPos());
  return low == 0 && high == length && field->isPosSelected(0) && field->isPosSelected(length - 1);
}

CompoundUnit compoundFromText(const char* text) {
  int32_t status = -1;
  const CompoundUnit unit = parseCompound(text, nullptr, &status);
  // The expectation does not stop the test, so the unit is returned even after a failed parse.
  EXPECT_EQ(status, UNITS_OK) << text;
  return unit;
}

}  // namespace widgettest
