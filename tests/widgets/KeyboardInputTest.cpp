// A person at the keyboard: real X key and button events through the X
// server (XTest) into a shown window, handled by the toolkit's event loop.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

int32_t find(const char* symbol, bool prefix) {
  const int32_t count = prefix ? PREFIX_COUNT : UNIT_COUNT;
  for (int32_t i = 1; i < count; ++i)
    if (std::strcmp(prefix ? prefixTable[i].symbol : unitTable[i].symbol, symbol) == 0) return i;
  ADD_FAILURE() << "no " << symbol;
  return 0;
}

class KeyboardInputTest : public testing::Test {
protected:
  Shell shell;
  Display* display = nullptr;

  void SetUp() override {
    display = static_cast<Display*>(app()->getDisplay());
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
  }

  // Moves the pointer into the window and clicks the first button.
  void click(FXWindow* window) {
    FXint x = 0, y = 0;
    window->translateCoordinatesTo(x, y, app()->getRootWindow(), window->getWidth() / 2,
                                   window->getHeight() / 2);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    pump();
  }

  void key(KeySym symbol) {
    const KeyCode code = XKeysymToKeycode(display, symbol);
    ASSERT_NE(0, code) << symbol;
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    pump(1);
  }

  // Clicks into the field and replaces its (at most four-letter) text by
  // typing: End, BackSpace over it, then the keys.
  void retype(FXTextField* field, std::initializer_list<KeySym> keys) {
    click(field);
    ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
    key(XK_End);
    for (int i = 0; i < 4; ++i) key(XK_BackSpace);
    for (KeySym k : keys) key(k);
  }
};

TEST_F(KeyboardInputTest, TypingInchesIntoTheLengthRowConvertsItsValue) {
  ParameterWidget* row = new ParameterWidget(find("m", true), find("m", false), "Length", shell.frame,
                                             20, nullptr, 0, TEXTFIELD_REAL | FRAME_SUNKEN | FRAME_THICK,
                                             0, 0, 0, 0, 2, 2, 2, 2);
  double value = 25.4;
  row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALVALUE), &value);
  shell.window->create();
  shell.window->show(PLACEMENT_SCREEN);
  UnitWidget* unitField = row->getUnitField();
  ASSERT_TRUE(pumpUntil([&] {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, unitField->id(), &attributes) &&
           attributes.map_state == IsViewable;
  }));

  retype(unitField, {XK_i, XK_n});
  ASSERT_EQ("in", std::string(unitField->getText().text()));
  key(XK_Return);

  EXPECT_TRUE(pumpUntil([&] { return row->getText() == "1"; })) << row->getText().text();
  EXPECT_EQ(1.0, row->getValue());
  EXPECT_TRUE(row->getCaptionLabel()->hasFocus());
  EXPECT_EQ("in", std::string(unitField->getText().text()));

  // A refused unit typed the same way: the field shows inches again, keeps
  // the keyboard with its text selected, and the value stays.
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  retype(unitField, {XK_k, XK_g});
  ASSERT_EQ("kg", std::string(unitField->getText().text()));
  bells.take();
  key(XK_KP_Enter);
  EXPECT_TRUE(pumpUntil([&] { return unitField->getText() == "in"; }));
  EXPECT_EQ(1, bells.take());
  EXPECT_TRUE(unitField->hasFocus());
  EXPECT_TRUE(allSelected(unitField));
  EXPECT_EQ("1", std::string(row->getText().text()));
}

}  // namespace
