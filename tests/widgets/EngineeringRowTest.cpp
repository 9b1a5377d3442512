// SPDX-License-Identifier: MIT
// Rows for engineering forms, driven with real keys (XTest): steps on the
// grid and tenfold with Ctrl, rows of the pure number, integer rows, fixed
// decimals, limits taken at commit, and calls that say when they refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"
#include "widgets/UnitList.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_ROW = 717;

class EngineeringRowTest : public RealInputTest {
protected:
  Shell shell;
  Recorder target;
  FXVerticalFrame* form = nullptr;

  void SetUp() override {
    RealInputTest::SetUp();
    form = new FXVerticalFrame(shell.frame, LAYOUT_FILL_X);
  }

  void focus(ParameterWidget* row) {
    realClick(row);
    ASSERT_TRUE(pumpUntil([&] { return row->hasFocus(); }));
  }

  static std::string text(const FXTextField* field) { return field->getText().text(); }

  // Selects the whole text and types keys over it.
  void typeOver(ParameterWidget* row, std::initializer_list<unsigned long> keys) {
    focus(row);
    row->selectAll();
    for (unsigned long k : keys) realKey(k);
  }
};

// The two sequences that drift in binary arithmetic, typed at the keyboard,
// end bit for bit on the grid and show its text.
TEST_F(EngineeringRowTest, UpAndDownLandOnTheGrid) {
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Gap", form, 20, &target, ID_ROW);
  ASSERT_TRUE(row->setIncrement(0.01, prefixBySymbol("m"), unitBySymbol("m")));
  row->setValue(0.09);
  ASSERT_TRUE(shell.showWithFocus());
  focus(row);
  for (int i = 0; i < 10; ++i) realKey(XK_Up);
  EXPECT_TRUE(sameBits(0.19, row->getValue())) << row->getValue();
  EXPECT_EQ("0.19", text(row));
  EXPECT_EQ(10u, target.count(SEL_REPLACED, ID_ROW));

  ASSERT_TRUE(row->setIncrement(0.1, prefixBySymbol("m"), unitBySymbol("m")));
  row->setValue(0);
  for (int i = 0; i < 3; ++i) realKey(XK_Up);
  EXPECT_EQ("0.3", text(row));
  for (int i = 0; i < 3; ++i) realKey(XK_Down);
  EXPECT_EQ(0.0, row->getValue());
  EXPECT_EQ("0", text(row));

  // Off the grid: Down goes to the next grid value below.
  ASSERT_TRUE(row->setIncrement(0.01, prefixBySymbol("m"), unitBySymbol("m")));
  row->setValue(0.123);
  realKey(XK_Down);
  EXPECT_TRUE(sameBits(0.12, row->getValue()));
}

// Ctrl+Up and Ctrl+Down step ten times, Alt+Up and Alt+Down not at all; a
// step starts from the stored value, not from the rounded text shown.
TEST_F(EngineeringRowTest, TenfoldWithCtrlNoneWithAltFromTheStoredValue) {
  auto* row = new ParameterWidget(0, unitBySymbol("m"), "Span", form, 8, &target, ID_ROW);
  ASSERT_TRUE(row->setIncrement(1, 0, unitBySymbol("m")));
  row->setValue(1234.5678);
  ASSERT_EQ("1.23e+03", text(row));
  ASSERT_TRUE(shell.showWithFocus());
  focus(row);
  realKey(XK_Up);
  EXPECT_EQ(1235.0, row->getValue());  // from 1230, the text, it would be 1231
  realKey(XK_Up, XK_Control_L);
  EXPECT_EQ(1245.0, row->getValue());
  realKey(XK_Down, XK_Control_L);
  realKey(XK_Down, XK_Control_L);
  EXPECT_EQ(1225.0, row->getValue());
  target.messages.clear();
  realKey(XK_Up, XK_Alt_L);
  realKey(XK_Down, XK_Alt_L);
  EXPECT_EQ(1225.0, row->getValue());
  EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
}

// The wheel with Ctrl held steps ten times a notch.
TEST_F(EngineeringRowTest, CtrlWheelStepsTenfold) {
  auto* row = new ParameterWidget(0, unitBySymbol("m"), "Span", form, 20, &target, ID_ROW);
  ASSERT_TRUE(row->setIncrement(0.5, 0, unitBySymbol("m")));
  ASSERT_TRUE(shell.showWithFocus());
  focus(row);
  FXint x = 0, y = 0;
  row->translateCoordinatesTo(x, y, app()->getRootWindow(), row->getWidth() / 2, row->getHeight() / 2);
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  XTestFakeKeyEvent(display, control, True, CurrentTime);
  XTestFakeButtonEvent(display, 4, True, CurrentTime);
  XTestFakeButtonEvent(display, 4, False, CurrentTime);
  XTestFakeKeyEvent(display, control, False, CurrentTime);
  pump();
  EXPECT_TRUE(pumpUntil([&] { return row->getValue() == 5.0; })) << row->getValue();
  XTestFakeButtonEvent(display, 5, True, CurrentTime);
  XTestFakeButtonEvent(display, 5, False, CurrentTime);
  pump();
  EXPECT_TRUE(pumpUntil([&] { return row->getValue() == 4.5; })) << row->getValue();
}

// A row of the pure number: built with (0, 0), it reads plain numbers and
// expressions, shows no unit field and the focus goes from its value
// straight to the next row; limits and steps work in it.
TEST_F(EngineeringRowTest, UnitlessRows) {
  auto* ratio = new ParameterWidget(0, 0, "Reynolds", form, 20, &target, ID_ROW);
  auto* next = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Width", form);
  ASSERT_TRUE(shell.showWithFocus());
  EXPECT_FALSE(ratio->getUnitField()->shown());
  EXPECT_FALSE(viewable(ratio->getUnitField()->id()));
  struct Case {
    std::initializer_list<unsigned long> keys;
    double value;
  };
  const Case cases[] = {
      {{XK_1, XK_0, XK_0}, 100.0},
      {{XK_1, XK_slash, XK_3}, 1.0 / 3.0},
      {{XK_2, XK_KP_Multiply, XK_3}, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    typeOver(ratio, c.keys);
    realKey(XK_Tab);
    EXPECT_EQ(c.value, ratio->getValue());
    EXPECT_TRUE(pumpUntil([&] { return next->hasFocus(); })) << "the focus is not on the next row";
  }
  // A unit is refused where the row has none.
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  typeOver(ratio, {XK_2, XK_space, XK_m});
  bells.take();
  realKey(XK_Return);
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(6.0, ratio->getValue());

  ASSERT_TRUE(ratio->setRange(0, 10, 0, 0));
  ASSERT_TRUE(ratio->setIncrement(0.5, 0, 0));
  EXPECT_EQ(6.0, ratio->getValueIn(0, 0));
  ratio->setValue(9.5);
  focus(ratio);
  realKey(XK_Page_Up);
  EXPECT_EQ(10.0, ratio->getValue());
  // show() on the row keeps the unit field of the pure number hidden.
  ratio->hide();
  ratio->show();
  EXPECT_FALSE(ratio->getUnitField()->shown());
}

// Integer rows: refused or taken to the nearest whole number by the mode,
// shown without decimals; a row with a unit is no integer row.
TEST_F(EngineeringRowTest, IntegerRows) {
  auto* ducts = new ParameterWidget(0, 0, "Ducts", form, 20, &target, ID_ROW);
  auto* length = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Length", form);
  EXPECT_FALSE(length->setInteger(TRUE));
  ASSERT_TRUE(ducts->setInteger(TRUE));
  ducts->setValue(3);
  ASSERT_TRUE(shell.showWithFocus());
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  typeOver(ducts, {XK_2, XK_period, XK_5});
  bells.take();
  realKey(XK_Return);
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(3.0, ducts->getValue());
  EXPECT_EQ("2.5", text(ducts));  // kept for mending

  ASSERT_TRUE(ducts->setRangeMode(ParameterWidget::RANGE_NEAREST));
  realKey(XK_Return);
  EXPECT_EQ(0, bells.take());
  EXPECT_EQ(3.0, ducts->getValue());
  EXPECT_EQ("3", text(ducts));
  typeOver(ducts, {XK_minus, XK_2, XK_period, XK_5});
  realKey(XK_Return);
  EXPECT_EQ(-3.0, ducts->getValue());
  ducts->setValue(1e21);
  EXPECT_EQ(1e21, ducts->getValue());
  EXPECT_EQ("1e+21", text(ducts));  // too long without an exponent: fitted
}

// A commit taken to the nearest limit shows the limit, not the typed text;
// setRange(a, a) fixes the value.
TEST_F(EngineeringRowTest, NearestLimitIsShown) {
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Gap", form, 20, &target, ID_ROW);
  ASSERT_TRUE(row->setRange(0, 10, prefixBySymbol("m"), unitBySymbol("m")));
  ASSERT_TRUE(row->setRangeMode(ParameterWidget::RANGE_NEAREST));
  ASSERT_TRUE(shell.showWithFocus());
  typeOver(row, {XK_5, XK_0});
  realKey(XK_Return);
  EXPECT_EQ(10.0, row->getValue());
  EXPECT_EQ("10", text(row));
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));

  ASSERT_TRUE(row->setRange(2.5, 2.5, 0, unitBySymbol("in")));
  EXPECT_EQ(63.5, row->getValue());
  typeOver(row, {XK_1});
  realKey(XK_Return);
  EXPECT_EQ(63.5, row->getValue());
}

// Fixed decimals: the last of setPrecision and setDecimals decides; what
// they refuse changes nothing; the stored double never changes.
TEST_F(EngineeringRowTest, FixedDecimals) {
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Gap", form);
  row->setValue(105);
  ASSERT_TRUE(row->setDecimals(2));
  EXPECT_EQ("105.00", text(row));
  row->setValue(12.705);
  EXPECT_EQ("12.71", text(row));
  row->setValue(-0.001);
  EXPECT_EQ("-0.00", text(row));
  EXPECT_EQ(-0.001, row->getValue());
  EXPECT_FALSE(row->setDecimals(18));
  EXPECT_FALSE(row->setDecimals(-1));
  EXPECT_EQ(2, row->getDecimals());
  EXPECT_FALSE(row->setPrecision(18));
  EXPECT_EQ("-0.00", text(row));
  ASSERT_TRUE(row->setPrecision(3));
  EXPECT_EQ(-1, row->getDecimals());
  EXPECT_EQ("-0.001", text(row));
  // Passing through the row keeps every digit.
  row->setValue(1.0 / 3.0);
  ASSERT_TRUE(row->setDecimals(1));
  ASSERT_TRUE(shell.showWithFocus());
  focus(row);
  realKey(XK_Tab);
  EXPECT_EQ(1.0 / 3.0, row->getValue());
  // Typed numbers show the row's decimals as it shows them at start, and
  // the stored double is the number typed.
  ASSERT_TRUE(row->setDecimals(3));
  const struct {
    std::initializer_list<unsigned long> keys;
    const char* shown;
    double value;
  } typed[] = {
      {{XK_0, XK_period, XK_1, XK_2}, "0.120", 0.12},
      {{XK_0, XK_period, XK_1, XK_2, XK_3, XK_4}, "0.123", 0.1234},
      {{XK_2}, "2.000", 2.0},
  };
  for (const auto& t : typed) {
    focus(row);
    typeOver(row, t.keys);
    realKey(XK_Return);
    EXPECT_TRUE(pumpUntil([&] { return text(row) == t.shown; })) << text(row);
    EXPECT_EQ(t.value, row->getValue()) << t.shown;
  }
  // A row of significant digits keeps the text typed.
  ASSERT_TRUE(row->setPrecision(6));
  focus(row);
  typeOver(row, {XK_1, XK_e, XK_3});
  realKey(XK_Return);
  EXPECT_TRUE(pumpUntil([&] { return row->getValue() == 1000.0; }));
  EXPECT_EQ("1e3", text(row));
}

// Every call says when it refuses; the row's own unit is always accepted,
// offered or not.
TEST_F(EngineeringRowTest, RefusalsAreSaid) {
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Gap", form);
  const UnitSpec in = spec("", "in");
  EXPECT_FALSE(row->setOfferedUnits(&in, -1));
  EXPECT_FALSE(row->setOfferedUnits(nullptr, 2));
  EXPECT_FALSE(row->setRangeMode(7));
  EXPECT_EQ((FXuint)ParameterWidget::RANGE_REFUSE, row->getRangeMode());
  ASSERT_TRUE(row->setOfferedUnits(&in, 1));
  EXPECT_TRUE(row->setUnitSpec(prefixBySymbol("m"), unitBySymbol("m")));
  EXPECT_EQ(spec("m", "m"), row->getUnitSpec());
  row->setValue(25.4);
  ASSERT_TRUE(row->setUnitSpec(0, unitBySymbol("in")));
  EXPECT_EQ(1.0, row->getValue());
  row->setValue(100);
  EXPECT_FALSE(row->setIncrement(1e-300, 0, unitBySymbol("in")));
  EXPECT_FALSE(row->setIncrement(NAN, 0, unitBySymbol("in")));
}

// The value in the coherent SI unit of the row's dimension.
TEST_F(EngineeringRowTest, CoherentSI) {
  auto* row = new ParameterWidget(0, unitBySymbol("degC"), "T", form, 20, &target, ID_ROW);
  row->setValue(20);
  FXint status = -1;
  EXPECT_EQ(293.15, row->getValueSI(&status));
  EXPECT_EQ(UNITS_OK, status);
  ASSERT_TRUE(row->setValueSI(373.15, TRUE));
  EXPECT_EQ(100.0, row->getValue());
  EXPECT_EQ(1u, target.count(SEL_REPLACED, ID_ROW));
  EXPECT_FALSE(row->setValueSI(HUGE_VAL));
  auto* energy = new ParameterWidget(prefixBySymbol("k"), unitBySymbol("J"), "E", form);
  energy->setValue(2);
  EXPECT_EQ(2000.0, energy->getValueSI());
}

}  // namespace

namespace {

// The colour of the pixel at (x, y) of a window, as FOX writes colours.
FXColor pixelAt(Display* display, FXWindow* window, int x, int y) {
  XImage* image = XGetImage(display, window->id(), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return FXRGB((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
}

// Presses Ctrl+Shift and a key, then lets them go.
void ctrlShift(Display* display, unsigned long keysym) {
  const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  const KeyCode code = XKeysymToKeycode(display, keysym);
  XTestFakeKeyEvent(display, control, True, CurrentTime);
  XTestFakeKeyEvent(display, shift, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XTestFakeKeyEvent(display, shift, False, CurrentTime);
  XTestFakeKeyEvent(display, control, False, CurrentTime);
  pump();
}

// A read-only row is drawn on the base colour and stays a stop of the
// focus; Ctrl+Shift+C copies its value with its unit, which pastes into a
// row of another unit of the dimension and converts there.
TEST_F(EngineeringRowTest, ResultRowsLookReadOnlyAndCopyWithTheirUnit) {
  auto* input = new ParameterWidget(0, unitBySymbol("in"), "Input", form);
  auto* result = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Result", form, 20, nullptr, 0,
                                     TEXTFIELD_REAL | TEXTFIELD_NORMAL | TEXTFIELD_READONLY);
  result->setValue(12.7);
  ASSERT_TRUE(shell.showWithFocus());
  ASSERT_TRUE(viewable(result->id()));
  pump();
  const FXColor base = app()->getBaseColor(), back = app()->getBackColor();
  ASSERT_NE(base, back);
  EXPECT_EQ(base, pixelAt(display, result, 4, result->getHeight() / 2));
  EXPECT_EQ(back, pixelAt(display, input, 4, input->getHeight() / 2));
  // Editable again, it is drawn as an input.
  result->setEditable(TRUE);
  pump();
  EXPECT_TRUE(pumpUntil([&] { return pixelAt(display, result, 4, result->getHeight() / 2) == back; }));
  result->setEditable(FALSE);

  // Tab from the input's unit field reaches the result.
  input->getUnitField()->setFocus();
  realKey(XK_Tab);
  EXPECT_TRUE(pumpUntil([&] { return result->hasFocus(); }));

  ctrlShift(display, XK_c);
  focus(input);
  input->selectAll();
  realKey(XK_v, XK_Control_L);
  EXPECT_TRUE(pumpUntil([&] { return text(input) == "12.7 mm"; })) << text(input);
  realKey(XK_Return);
  EXPECT_TRUE(sameBits(0.5, input->getValue())) << input->getValue();
  EXPECT_EQ(12.7, result->getValue());
}

// The caption before the value: a label-left row, deleted with its parent
// or alone, each window once.
TEST_F(EngineeringRowTest, CaptionBefore) {
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Width", form, 20, nullptr, 0,
                                  TEXTFIELD_REAL | TEXTFIELD_NORMAL | ParameterWidget::PARAMETER_CAPTION_BEFORE);
  ASSERT_TRUE(shell.showWithFocus());
  EXPECT_EQ(row->getCaptionLabel(), row->getPrev());
  EXPECT_EQ(row->getUnitField(), row->getNext());
  EXPECT_EQ(nullptr, row->getUnitField()->getNext());
  EXPECT_LT(row->getCaptionLabel()->getY(), row->getY());
  auto* alone = new ParameterWidget(0, unitBySymbol("in"), "Alone", form, 20, nullptr, 0,
                                    TEXTFIELD_REAL | TEXTFIELD_NORMAL | ParameterWidget::PARAMETER_CAPTION_BEFORE);
  alone->create();
  FXint before = form->numChildren();
  delete alone;
  EXPECT_EQ(before - 3, form->numChildren());
  delete form;  // the caption before the first row goes first, then the row
  form = nullptr;
}

// Rows without a stop on their unit fields: 500 Return 350 Return fills two
// values; Shift+Tab comes back to the value; a click still reaches the unit
// field; Alt+Down and F4 in the value open the unit list.
TEST_F(EngineeringRowTest, UnitFieldsOutOfTheTraversal) {
  const FXuint opts = TEXTFIELD_REAL | TEXTFIELD_NORMAL | ParameterWidget::PARAMETER_UNIT_NO_TAB;
  auto* width = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Width", form, 20, nullptr, 0, opts);
  auto* height = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Height", form);
  auto* depth = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Depth", form);
  height->setUnitFieldTabStop(FALSE);
  EXPECT_FALSE(width->isUnitFieldTabStop());
  EXPECT_TRUE(depth->isUnitFieldTabStop());
  ASSERT_TRUE(shell.showWithFocus());
  focus(width);
  width->selectAll();
  for (unsigned long k : {XK_5, XK_0, XK_0, XK_Return}) realKey(k);
  EXPECT_TRUE(pumpUntil([&] { return height->hasFocus(); }));
  height->selectAll();
  for (unsigned long k : {XK_3, XK_5, XK_0, XK_Return}) realKey(k);
  EXPECT_EQ(500.0, width->getValue());
  EXPECT_EQ(350.0, height->getValue());
  EXPECT_TRUE(pumpUntil([&] { return depth->hasFocus(); }));
  realKey(XK_Tab);  // depth keeps its unit field's stop
  EXPECT_TRUE(pumpUntil([&] { return depth->getUnitField()->hasFocus(); }));
  realKey(XK_Tab, XK_Shift_L);
  EXPECT_TRUE(pumpUntil([&] { return depth->hasFocus(); }));
  realKey(XK_Tab, XK_Shift_L);
  EXPECT_TRUE(pumpUntil([&] { return height->hasFocus(); })) << "Shift+Tab stopped on the unit field"
      << height->getUnitField()->hasFocus() << depth->hasFocus() << depth->getUnitField()->hasFocus() << width->hasFocus();

  realClick(width->getUnitField());
  EXPECT_TRUE(pumpUntil([&] { return width->getUnitField()->hasFocus(); }));

  focus(height);
  realKey(XK_Down, XK_Alt_L);
  EXPECT_TRUE(pumpUntil([&] { auto* l = height->getUnitField()->getUnitList(); return l && l->shown(); }));
  realKey(XK_Escape);
  EXPECT_TRUE(pumpUntil([&] { return !height->getUnitField()->getUnitList()->shown(); }));
  EXPECT_EQ(350.0, height->getValue());
  focus(width);
  realKey(XK_F4);
  EXPECT_TRUE(pumpUntil([&] { auto* l = width->getUnitField()->getUnitList(); return l && l->shown(); }));
  realKey(XK_Escape);
}

// Rows in compound units: quantities typed into km/h, a change of unit
// m^3/h to cfm by code and by typing, limits and steps in another compound,
// and every (prefix, unit) call still answering as before.
TEST_F(EngineeringRowTest, CompoundRows) {
  auto* speed = new ParameterWidget(compoundFromText("km/h"), "Velocity", form, 20, &target, ID_ROW);
  auto* flow = new ParameterWidget(compoundFromText("m^3/h"), "Air flow", form);
  ASSERT_TRUE(shell.showWithFocus());
  EXPECT_EQ(2, speed->getUnit().count);
  EXPECT_EQ(0, speed->getUnitSpec().unit);
  EXPECT_EQ(0, speed->getUnitSpec().prefix);
  struct Typed {
    std::initializer_list<unsigned long> keys;
    double value;
  };
  const Typed typed[] = {
      {{XK_5, XK_space, XK_m, XK_slash, XK_s}, 18.0},
      {{XK_1, XK_0, XK_0, XK_space, XK_k, XK_m, XK_space, XK_slash, XK_space, XK_2, XK_space, XK_h}, 50.0},
      {{XK_4, XK_2}, 42.0},
  };
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.value);
    typeOver(speed, t.keys);
    realKey(XK_Return);
    EXPECT_DOUBLE_EQ(t.value, speed->getValue());
  }
  EXPECT_EQ("42", text(speed));
  FXint status = -1;
  EXPECT_DOUBLE_EQ(42.0 / 3.6, speed->getValueIn(compoundFromText("m/s"), &status));
  EXPECT_EQ(UNITS_OK, status);
  EXPECT_EQ(0.0, speed->getValueIn(compoundFromText("m^3/h"), &status));
  EXPECT_EQ(UNITS_INCOMPATIBLE, status);
  EXPECT_DOUBLE_EQ(42.0 / 3.6, speed->getValueSI());

  // Limits and a step in m/s on the km/h row: 36 km/h is the limit of
  // 10 m/s, within the rounding of its conversion.
  ASSERT_TRUE(speed->setRange(0, 10, compoundFromText("m/s")));
  EXPECT_EQ(36.0, speed->getValue());
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  typeOver(speed, {XK_3, XK_6});
  bells.take();
  realKey(XK_Return);
  EXPECT_EQ(0, bells.take());
  typeOver(speed, {XK_3, XK_7});
  realKey(XK_Return);
  EXPECT_EQ(1, bells.take());
  ASSERT_TRUE(speed->setIncrement(1, compoundFromText("km/h")));
  speed->setValue(30);
  focus(speed);
  realKey(XK_Up);
  EXPECT_EQ(31.0, speed->getValue());
  double step = 0;
  ASSERT_TRUE(speed->getIncrement(step, compoundFromText("m/s")));
  EXPECT_DOUBLE_EQ(1 / 3.6, step);

  // m^3/h to cfm by code: the value converts with convertCompound.
  flow->setValue(1000);
  ASSERT_TRUE(flow->setUnit(compoundFromText("cfm")));
  int32_t code = -1;
  EXPECT_EQ(convertCompound(1000, compoundFromText("m^3/h"), compoundFromText("cfm"), &code), flow->getValue());
  EXPECT_FALSE(flow->setUnit(compoundFromText("m/s")));
  // and by typing into the unit field.
  retype(flow->getUnitField(), {XK_L, XK_slash, XK_s});
  realKey(XK_Return);
  EXPECT_TRUE(pumpUntil([&] { return sameCompound(flow->getUnit(), compoundFromText("L/s")); }));
  EXPECT_NEAR(1000 / 3.6, flow->getValue(), 1e-9);

  // A compound row takes a catalogue unit of its dimension, and back.
  speed->setValue(18.52);
  ASSERT_TRUE(speed->setUnitSpec(0, unitBySymbol("Knot")));
  EXPECT_EQ(spec("", "Knot"), speed->getUnitSpec());
  EXPECT_NEAR(10.0, speed->getValue(), 1e-6);
  ASSERT_TRUE(speed->setUnit(compoundFromText("km/h")));
  EXPECT_NEAR(18.52, speed->getValue(), 1e-9);

  // The prefixed calls keep their answers on a simple row.
  auto* length = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Length", form);
  length->setValue(25.4);
  EXPECT_EQ(1.0, length->getValueIn(0, unitBySymbol("in")));
  EXPECT_EQ(1, length->getUnit().count);
  EXPECT_EQ(spec("m", "m"), length->getUnitSpec());
}

// A compound row in the UTF-8 style draws its unit as people write it, and
// its value copied with that unit pastes into a row in cfm and converts.
TEST_F(EngineeringRowTest, CompoundValueCopiedInUtf8PastesAndConverts) {
  auto* flow = new ParameterWidget(compoundFromText("m^3/h"), "Air flow", form);
  auto* cfm = new ParameterWidget(compoundFromText("cfm"), "Fan", form);
  EXPECT_FALSE(flow->setUnitStyle(7));
  ASSERT_TRUE(flow->setUnitStyle(UNITS_STYLE_UTF8));
  EXPECT_EQ(UNITS_STYLE_UTF8, flow->getUnitStyle());
  EXPECT_EQ("m\u00b3/h", text(flow->getUnitField()));
  flow->setValue(1700);
  ASSERT_TRUE(shell.showWithFocus());
  focus(flow);
  ctrlShift(display, XK_c);
  focus(cfm);
  cfm->selectAll();
  realKey(XK_v, XK_Control_L);
  EXPECT_TRUE(pumpUntil([&] { return text(cfm) == "1700 m\u00b3/h"; })) << text(cfm);
  realKey(XK_Return);
  int32_t status = -1;
  EXPECT_DOUBLE_EQ(convertCompound(1700, compoundFromText("m^3/h"), compoundFromText("cfm"), &status), cfm->getValue());
}

// A row of the pure number reads percent and ppm as numbers.
TEST_F(EngineeringRowTest, PercentInANumberRow) {
  auto* efficiency = new ParameterWidget(compoundOf(0, 0), "Efficiency", form);
  ASSERT_TRUE(shell.showWithFocus());
  typeOver(efficiency, {XK_5, XK_0, XK_space});
  realKey(XK_percent, XK_Shift_L);
  realKey(XK_Return);
  EXPECT_EQ(0.5, efficiency->getValue());
  EXPECT_EQ("0.5", text(efficiency));
}

}  // namespace

namespace {

// One refused text rings one bell: refused by Tab, then left by a click
// elsewhere, it rings no second bell and the last value shows again.
TEST_F(EngineeringRowTest, ARefusedTextRingsOnce) {
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Gap", form, 20, &target, ID_ROW);
  auto* other = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Other", form);
  row->setValue(2.5);
  ASSERT_TRUE(shell.showWithFocus());
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  typeOver(row, {XK_x});
  bells.take();
  realKey(XK_Tab);
  EXPECT_EQ(1, bells.take());
  EXPECT_TRUE(row->hasFocus());
  realClick(other);
  EXPECT_TRUE(pumpUntil([&] { return other->hasFocus(); }));
  EXPECT_EQ(0, bells.take());
  EXPECT_EQ("2.5", text(row));
  EXPECT_EQ(2.5, row->getValue());
  EXPECT_EQ(0u, target.count(SEL_REPLACED, ID_ROW));
}

}  // namespace

// The row keeps its data behind one pointer: its size is the field's and
// that pointer, whatever members the row's data gains.
TEST(RowLayout, OnePointerLargerThanTheField) {
  EXPECT_EQ(sizeof(ModFX_EnterTextField) + sizeof(void*), sizeof(ParameterWidget));
}
