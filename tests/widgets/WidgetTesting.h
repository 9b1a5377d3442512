// SPDX-License-Identifier: MIT
// Shared pieces of the widget tests: the one FXApp of the test process, a
// shell window to build widgets in, a recording message target, key events,
// the event pump and a counter of X bells.
#ifndef MENSURO_TESTS_WIDGETS_WIDGETTESTING_H
#define MENSURO_TESTS_WIDGETS_WIDGETTESTING_H

#include <fx.h>
#include <fxkeys.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "BellCounter.h"
#include "units/units.h"

typedef struct _XDisplay Display;

namespace widgettest {

// The process's FXApp, connected to the test display and created on first
// use; unitsInit has run by then. FOX allows one FXApp per process.
FX::FXApp* app();

// Runs the toolkit's event loop on the events at hand, after a round trip to
// the X server, `rounds` times.
void pump(int rounds = 3);

// Pumps until `done` holds or about two seconds have passed.
bool pumpUntil(const std::function<bool()>& done);

// A main window with a vertical frame to build widgets in; deleted (with
// everything in it) when the object goes.
struct Shell {
  FX::FXMainWindow* window;
  FX::FXVerticalFrame* frame;
  Shell();
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;
  // Creates and shows the window and gives it the keyboard focus from the X
  // server; false when the focus never arrived.
  bool showWithFocus();
};

// A key-press event as the toolkit delivers it.
FX::FXEvent keyEvent(FX::FXint code, FX::FXint state = 0, const char* text = "");

// Sends the event to the window as SEL_KEYPRESS and returns the answer.
long pressKey(FX::FXWindow* window, FX::FXint code, FX::FXint state = 0, const char* text = "");

// Real input through the X server (XTest), as a person gives it: a click of
// the given button at a point of the root window or in the middle of a
// window, and a key (an X keysym, XK_Tab, ...) with a modifier key
// (XK_Control_L, XK_Shift_L, ...) held when one is given. Each pumps the
// event loop after every event it sends.
void realClickAt(FX::FXint x, FX::FXint y, unsigned button = 1);
void realClick(FX::FXWindow* window, unsigned button = 1);
void realKey(unsigned long keysym, unsigned long modifier = 0);

// Pumps until the X window is viewable on the server; false after about two
// seconds.
bool viewable(FX::FXID window);

// Increases with every message recorded, to check the order of events.
extern int sequence;

// One message a Recorder received.
struct Message {
  FX::FXuint type;        // selector type
  FX::FXuint id;          // selector identifier
  FX::FXObject* sender;
  std::string text;       // the const FXchar* data of text commands
  double number;          // the double of value messages
  int seq;                // place in the order of everything recorded
};

// A message target that records what it is sent (commands, key presses and
// SEL_CHANGED). It answers
// ID_GETREALVALUE with `value` when `answersValue`, vetoes key presses when
// `vetoKeys`, and records the number of ID_UNITS_CHANGED and of a row's
// SEL_REPLACED.
class Recorder : public FX::FXObject {
  FXDECLARE(Recorder)
public:
  std::vector<Message> messages;
  bool answersValue = true;
  bool vetoKeys = false;
  double value = 0.0;

  Recorder() {}
  long onCommand(FX::FXObject*, FX::FXSelector, void*);
  long onKeyPress(FX::FXObject*, FX::FXSelector, void*);
  long onReplaced(FX::FXObject*, FX::FXSelector, void*);

  // The recorded messages of one selector.
  std::vector<Message> of(FX::FXuint type, FX::FXuint id) const;
  size_t count(FX::FXuint type, FX::FXuint id) const { return of(type, id).size(); }
};

// Counts the bells the X server rings; take() flushes the toolkit's
// connection first, so every beep of the app so far is counted.
class BellCounter : public testsupport::BellCounter {
public:
  BellCounter();
};

// The window's flags (FLAG_CHANGED, FLAG_UPDATE, ...), which FOX keeps
// protected.
FX::FXuint windowFlags(const FX::FXWindow* window);
extern const FX::FXuint WINDOW_FLAG_UPDATE;   // FXWindow::FLAG_UPDATE
extern const FX::FXuint WINDOW_FLAG_CHANGED;  // FXWindow::FLAG_CHANGED

// A fixture for tests that act as a person at the keyboard and mouse with
// realClick and realKey: it makes sure the server has XTest.
class RealInputTest : public testing::Test {
protected:
  Display* display = nullptr;

  void SetUp() override;

  // Clicks into the field and replaces its (at most four-letter) text by
  // typing: End, BackSpace over it, then the keys.
  void retype(FX::FXTextField* field, std::initializer_list<unsigned long> keys);
};

// True when the whole text of the field is selected.
bool allSelected(const FX::FXTextField* field);

// A prefixed unit named by its symbols: spec("m", "m") is the millimetre.
inline UnitSpec spec(const char* prefix, const char* unit) { return {prefixBySymbol(prefix), unitBySymbol(unit)}; }

// The unit system's own conversion of v, which the widgets must give exactly.
inline double conv(double v, UnitSpec from, UnitSpec to) {
  return convertUnits(v, from.prefix, from.unit, to.prefix, to.unit, nullptr);
}

// True when both doubles have the same bits (-0 and 0 differ).
inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The compound a unit text reads as, with a failed expectation where it does
// not read.
CompoundUnit compoundFromText(const char* text);

}  // namespace widgettest

#endif
