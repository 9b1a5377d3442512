// SPDX-License-Identifier: MIT
// A row as one widget (the window calls reach its unit field and caption),
// the units a row offers, and a click on the unit list that comes at once
// after the pointer moved onto a line (XTest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"
#include "widgets/UnitList.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

// The three windows of a row, each checked alike.
std::vector<FXWindow*> windowsOf(ParameterWidget* row) { return {row, row->getUnitField(), row->getCaptionLabel()}; }

// enable, disable, show, hide, create and destroy on the row reach
// all three windows; isEnabled and shown answer for the row.
TEST(RowWide, WindowCallsReachTheWholeRow) {
  Shell shell;
  ASSERT_TRUE(shell.showWithFocus());
  // Built under a parent that is already created: create() on the row alone.
  auto* row = new ParameterWidget(spec("m", "m").prefix, unitBySymbol("m"), "Length", shell.frame);
  auto* number = new ParameterWidget(0, 0, "Ratio", shell.frame);
  row->create();
  number->create();
  for (FXWindow* w : windowsOf(row)) EXPECT_NE(0u, w->id()) << w->getClassName();
  shell.frame->recalc();
  EXPECT_TRUE(viewable(row->getCaptionLabel()->id()));

  row->disable();
  EXPECT_FALSE(row->isEnabled());
  for (FXWindow* w : windowsOf(row)) EXPECT_FALSE(w->isEnabled()) << w->getClassName();
  row->enable();
  EXPECT_TRUE(row->isEnabled());
  for (FXWindow* w : windowsOf(row)) EXPECT_TRUE(w->isEnabled()) << w->getClassName();
  // The unit field of the pure number, which takes no units, stays
  // disabled when its row is enabled.
  number->disable();
  number->enable();
  EXPECT_TRUE(number->isEnabled());
  EXPECT_FALSE(number->getUnitField()->isEnabled());
  EXPECT_TRUE(number->getCaptionLabel()->isEnabled());

  row->hide();
  EXPECT_FALSE(row->shown());
  for (FXWindow* w : windowsOf(row)) EXPECT_FALSE(w->shown()) << w->getClassName();
  row->show();
  EXPECT_TRUE(row->shown());
  for (FXWindow* w : windowsOf(row)) EXPECT_TRUE(w->shown()) << w->getClassName();

  // detach() is not tried here: FOX's detach also lets go of the shared
  // visual, whose graphics contexts a process that goes on then leaks.
  row->destroy();
  for (FXWindow* w : windowsOf(row)) EXPECT_EQ(0u, w->id()) << w->getClassName();
  // Through an FXWindow pointer, as a program loops over its widgets.
  FXWindow* asWindow = row;
  asWindow->create();
  for (FXWindow* w : windowsOf(row)) EXPECT_NE(0u, w->id()) << w->getClassName();
}

// A row offers only the units it is given: its list shows exactly them, in
// their order; a unit outside them is refused when typed or set from code;
// units of another dimension are never offered; NULL offers every unit again.
TEST(OfferedUnits, OnlyTheseUnitsInThisOrder) {
  Shell shell;
  auto* row = new ParameterWidget(spec("m", "m").prefix, unitBySymbol("m"), "Length", shell.frame);
  ASSERT_TRUE(shell.showWithFocus());
  row->setValue(25.4);
  const UnitSpec offered[] = {spec("", "in"), spec("", "ft"), spec("m", "m"), spec("", "m")};
  ASSERT_TRUE(row->setOfferedUnits(offered, 4));
  UnitWidget* field = row->getUnitField();
  EXPECT_EQ(4, field->getNumOfferedUnits());
  field->showUnitList();
  UnitList* list = field->getUnitList();
  ASSERT_NE(nullptr, list);
  ASSERT_EQ(4, list->getNumUnits());
  for (FXint i = 0; i < 4; ++i) EXPECT_EQ(offered[i], list->getUnit(i)) << i;
  EXPECT_EQ(2, list->getList()->getCurrentItem());
  // As high as its four lines, no empty lines below them.
  const FXint line = list->getList()->getItemHeight(0);
  EXPECT_LE(4 * line, list->getList()->getViewportHeight());
  EXPECT_GT(5 * line, list->getList()->getViewportHeight());
  list->popdown();

  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  FXString km("km");
  field->setText(km);
  bells.take();
  EXPECT_EQ(0, field->handle(field, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &km));
  EXPECT_EQ(1, bells.take());
  EXPECT_EQ(spec("m", "m"), row->getUnitSpec());
  EXPECT_EQ(25.4, row->getValue());
  FXString in("in");
  field->setText(in);
  EXPECT_EQ(1, field->handle(field, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &in));
  EXPECT_EQ(spec("", "in"), row->getUnitSpec());
  EXPECT_FALSE(row->setUnitSpec(spec("k", "m").prefix, unitBySymbol("m")));
  EXPECT_TRUE(row->setUnitSpec(0, unitBySymbol("m")));

  // Another dimension, or no unit at all: refused, the offer stays.
  const UnitSpec mixed[] = {spec("", "in"), spec("k", "g")};
  EXPECT_FALSE(row->setOfferedUnits(mixed, 2));
  const UnitSpec invalid[] = {{0, UNIT_COUNT}};
  EXPECT_FALSE(field->setOfferedUnits(invalid, 1));
  EXPECT_EQ(4, field->getNumOfferedUnits());

  ASSERT_TRUE(row->setOfferedUnits(nullptr, 0));
  EXPECT_EQ(0, field->getNumOfferedUnits());
  EXPECT_TRUE(row->setUnitSpec(spec("k", "m").prefix, unitBySymbol("m")));
  field->showUnitList();
  EXPECT_LT(12, list->getNumUnits());
  EXPECT_LE(12 * line, list->getList()->getViewportHeight());
  list->popdown();
}

class UnitListTap : public RealInputTest {
protected:
  Shell shell;
};

// A click that comes at once after the pointer moved onto a line (a touch
// tap, `xdotool mousemove X Y click 1`) chooses that line, every time.
TEST_F(UnitListTap, AClickRightAfterAMoveChoosesTheLineUnderThePointer) {
  auto* row = new ParameterWidget(spec("m", "m").prefix, unitBySymbol("m"), "Length", shell.frame);
  const UnitSpec offered[] = {spec("", "in"), spec("", "ft"), spec("m", "m"), spec("", "m"), spec("c", "m")};
  ASSERT_TRUE(row->setOfferedUnits(offered, 5));
  row->setValue(25.4);
  ASSERT_TRUE(shell.showWithFocus());
  UnitWidget* field = row->getUnitField();
  ASSERT_TRUE(viewable(field->id()));
  field->setFocus();
  const FXint order[] = {0, 4, 1, 3, 0};
  for (FXint index : order) {
    SCOPED_TRACE(index);
    field->showUnitList();
    UnitList* list = field->getUnitList();
    ASSERT_TRUE(pumpUntil([&] { return list->shown(); }) && viewable(list->id()));
    // The pointer rests outside the list first, where the popup holds the grab.
    FXint fx = 0, fy = 0;
    row->translateCoordinatesTo(fx, fy, app()->getRootWindow(), 2, 2);
    XTestFakeMotionEvent(display, -1, fx, fy, CurrentTime);
    pump();
    FXList* lines = list->getList();
    const FXint h = lines->getItemHeight(index);
    FXint rx = 0, ry = 0;
    lines->translateCoordinatesTo(rx, ry, app()->getRootWindow(), lines->getWidth() / 3,
                                  lines->getYPosition() + index * h + h / 2);
    XTestFakeMotionEvent(display, -1, rx, ry, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    pump();
    EXPECT_TRUE(pumpUntil([&] { return !list->shown(); }));
    EXPECT_EQ(offered[index], row->getUnitSpec());
  }
}

}  // namespace
