// SPDX-License-Identifier: MIT
// ParameterForm built from a table of rows with every option: what each row
// becomes, its key, the columns lining up, the messages to the form's
// target when a person types, steps and switches the unit system from the
// View menu with real keys (XTest), and saving and loading the unit system
// and the values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetTesting.h"
#include "widgets/ParameterForm.h"
#include "widgets/UnitSchemaSwitch.h"
#include "widgets/UnitList.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_FORM = 77;

const UnitSchema* SI() { return builtinUnitSchema(UNIT_SCHEMA_SI); }
const UnitSchema* US() { return builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY); }

// Records what a form tells its target: the keys of the rows that changed
// and the systems switched to.
class FormTarget : public FXObject {
  FXDECLARE(FormTarget)
public:
  std::vector<std::string> keys;
  std::vector<const UnitSchema*> schemas;
  long onReplaced(FXObject*, FXSelector, void* ptr) {
    keys.push_back(static_cast<const FXchar*>(ptr));
    return 1;
  }
  long onCommand(FXObject*, FXSelector, void* ptr) {
    schemas.push_back(static_cast<const UnitSchema*>(ptr));
    return 1;
  }
  size_t told(const std::string& key) const {
    size_t n = 0;
    for (const std::string& k : keys) n += k == key;
    return n;
  }
};

FXDEFMAP(FormTarget) FormTargetMap[] = {
  FXMAPFUNC(SEL_REPLACED, ID_FORM, FormTarget::onReplaced),
  FXMAPFUNC(SEL_COMMAND, ID_FORM, FormTarget::onCommand),
};

FXIMPLEMENT(FormTarget, FXObject, FormTargetMap, ARRAYNUMBER(FormTargetMap))

const FXuint NEAREST = ParameterWidget::RANGE_NEAREST;
const FXuint RESULT = ParameterForm::ROW_READONLY;
const FXuint WHOLE = ParameterForm::ROW_INTEGER;

// Every option of a row, in some row.
const ParameterFormRow table[] = {
  // key         caption        unit     kind             value   lo    hi     mode     step   dec prec flags   offered
  {"flow",      "Air flow",     "m^3/h", UNIT_KIND_ANY,   1800.0, 1.0,  1e6,   0,       100.0, 0,  0,   0,      nullptr},
  {"gap",       "Gap",          "mm",    UNIT_KIND_SIZE,  2.5,    0.0,  10.0,  NEAREST, 0.5,   2,  0,   0,      "mm, in"},
  {"count",     "Count",        "",      -1,              3.0,    1.0,  20.0,  0,       1.0,   -1, 0,   WHOLE,  nullptr},
  {"ratio",     "Ratio",        "",      -1,              0.25,   0.0,  0.0,   0,       0.0,   -1, 4,   0,      "%"},
  {"viscosity", "Viscosity",    "cP",    UNIT_KIND_ANY,   1.0,    0.0,  0.0,   0,       0.0,   -1, 0,   0,      nullptr},
  {"power",     "Fan power",    "kW",    UNIT_KIND_ANY,   1.5,    0.0,  0.0,   0,       0.0,   3,  0,   RESULT, nullptr},
  {"nowhere",   nullptr,        "furlongs", -1,           7.0,    0.0,  0.0,   0,       0.0,   -1, 0,   0,      nullptr},
};
const FXint ROWS = ARRAYNUMBER(table);

// The first root x of a window.
FXint rootX(FXWindow* window) {
  FXint x = 0, y = 0;
  window->translateCoordinatesTo(x, y, window->getRoot(), 0, 0);
  return x;
}

class ParameterFormTest : public RealInputTest {
protected:
  Shell shell;
  FormTarget target;
  FXMenuBar* bar = nullptr;
  ParameterForm* form = nullptr;
  void build(FXuint opts = 0, const UnitSchema* const* schemas = nullptr, FXint count = 0) {
    bar = new FXMenuBar(shell.window, LAYOUT_SIDE_TOP | LAYOUT_FILL_X);
    bar->reparent(shell.window, shell.frame);  // above the form
    form = new ParameterForm(shell.frame, table, ROWS, schemas, count, &target, ID_FORM, opts);
    new FXMenuTitle(bar, "&View", nullptr, form->getViewMenu());
  }
};

}  // namespace

TEST_F(ParameterFormTest, RowsAreBuiltFromTheTableWithEveryOption) {
  build();
  ASSERT_EQ(ROWS, form->getNumRows());
  for (FXint i = 0; i < ROWS; ++i) {
    SCOPED_TRACE(table[i].key);
    EXPECT_STREQ(table[i].key, form->getRowKey(i));
    EXPECT_EQ(form->getRowAt(i), form->row(table[i].key));
    ASSERT_NE(nullptr, form->getRowAt(i)->getCaptionLabel()) << "every row has a caption cell";
    EXPECT_EQ(FXString(table[i].caption ? table[i].caption : ""), form->getRowAt(i)->getCaptionLabel()->getText());
    const FXint kind = form->getSchemaSwitch()->getKind(form->getRowAt(i));
    EXPECT_EQ(table[i].kind, kind);
    EXPECT_EQ((table[i].flags & RESULT) == 0, (bool)form->getRowAt(i)->isEditable());
  }
  EXPECT_EQ(nullptr, form->row("no such row"));
  EXPECT_EQ(nullptr, form->row(nullptr));
  EXPECT_EQ(nullptr, form->getRowAt(ROWS));
  EXPECT_EQ(nullptr, form->getRowKey(-1));

  ParameterWidget* flow = form->row("flow");
  EXPECT_TRUE(sameCompound(compoundFromText("m^3/h"), flow->getUnit()));
  double lo = 0, hi = 0, step = 0;
  ASSERT_TRUE(flow->getRange(lo, hi, compoundFromText("m^3/h")));
  EXPECT_EQ(1.0, lo);
  EXPECT_EQ(1e6, hi);
  EXPECT_EQ((FXuint)ParameterWidget::RANGE_REFUSE, flow->getRangeMode());
  ASSERT_TRUE(flow->getIncrement(step, compoundFromText("m^3/h")));
  EXPECT_EQ(100.0, step);
  EXPECT_EQ(0, flow->getDecimals());
  EXPECT_EQ("1800", std::string(flow->getText().text()));
  EXPECT_EQ(1800.0 / 3600.0, form->getValueSI("flow"));

  ParameterWidget* gap = form->row("gap");
  EXPECT_EQ((FXuint)ParameterWidget::RANGE_NEAREST, gap->getRangeMode());
  EXPECT_EQ(2, gap->getDecimals());
  EXPECT_EQ("2.50", std::string(gap->getText().text()));
  ASSERT_EQ(2, gap->getUnitField()->getNumOfferedUnits());
  EXPECT_TRUE(sameCompound(compoundFromText("in"), gap->getUnitField()->getOfferedCompounds()[1]));

  ParameterWidget* count = form->row("count");
  EXPECT_TRUE(count->isInteger());
  EXPECT_EQ(0, count->getUnit().count);
  EXPECT_FALSE(count->getUnitField()->shown());
  EXPECT_TRUE(count->getRange(lo, hi, compoundOf(0, 0)));
  EXPECT_EQ(20.0, hi);

  ParameterWidget* ratio = form->row("ratio");
  EXPECT_EQ(4, ratio->getPrecision());
  EXPECT_EQ(-1, ratio->getDecimals());
  EXPECT_FALSE(ratio->hasRange()) << "equal limits are none";
  EXPECT_TRUE(ratio->getUnitField()->takesUnits()) << "% offered";

  EXPECT_TRUE(sameCompound(compoundFromText("cP"), form->row("viscosity")->getUnit()));
  EXPECT_EQ("1.500", std::string(form->row("power")->getText().text()));
  EXPECT_EQ(0, form->row("nowhere")->getUnit().count) << "a unit that does not read: the pure number";

  // Values by key, in SI.
  EXPECT_DOUBLE_EQ(1e-3, form->getValueSI("viscosity"));
  EXPECT_TRUE(form->setValueSI("viscosity", 2e-3));
  EXPECT_DOUBLE_EQ(2.0, form->row("viscosity")->getValue());
  EXPECT_FALSE(form->setValueSI("no such row", 1.0));
  EXPECT_EQ(0.0, form->getValueSI("no such row"));
  EXPECT_TRUE(target.keys.empty()) << "nothing told without notify";
  EXPECT_TRUE(form->setValueSI("viscosity", 3e-3, TRUE));
  EXPECT_EQ(std::vector<std::string>{"viscosity"}, target.keys);

  // The form offers the built-in systems when given none, and starts in
  // the rows' own units.
  ASSERT_EQ(2, form->getNumSchemas());
  EXPECT_EQ(SI(), form->getSchemaAt(0));
  EXPECT_EQ(US(), form->getSchemaAt(1));
  EXPECT_EQ(nullptr, form->getSchemaAt(2));
  EXPECT_EQ(nullptr, form->getSchema());
}

// Captions after the values (the default) or before them; every column
// lines up, the unit column of a row of the pure number kept empty.
TEST_F(ParameterFormTest, ColumnsLineUp) {
  for (FXuint opts : {0u, (FXuint)ParameterForm::PARAMETER_FORM_CAPTION_BEFORE}) {
    SCOPED_TRACE(opts ? "captions before" : "captions after");
    Shell own;
    ParameterForm* f = new ParameterForm(own.frame, table, ROWS, nullptr, 0, &target, ID_FORM, opts);
    ASSERT_TRUE(own.showWithFocus());
    pump();
    const FXint captionX = rootX(f->getRowAt(0)->getCaptionLabel());
    const FXint valueX = rootX(f->getRowAt(0));
    const FXint unitX = rootX(f->getRowAt(0)->getUnitField());
    const FXint unitWidth = f->getRowAt(0)->getUnitField()->getWidth();
    EXPECT_EQ(opts != 0, captionX < valueX);
    for (FXint i = 0; i < ROWS; ++i) {
      SCOPED_TRACE(table[i].key);
      ParameterWidget* r = f->getRowAt(i);
      EXPECT_EQ(captionX, rootX(r->getCaptionLabel()));
      EXPECT_EQ(valueX, rootX(r));
      if (r->getUnitField()->shown()) {
        EXPECT_EQ(unitX, rootX(r->getUnitField()));
        EXPECT_EQ(unitWidth, r->getUnitField()->getWidth()) << "one width for every unit field";
      }
    }
  }
}

// A person types, steps and switches the unit system from the View menu:
// the target hears the key of each row that changed, once a change, and
// the system once a switch; the menu shows the system in use.
TEST_F(ParameterFormTest, TellsTheKeyOfEachChangeAndSwitchesFromTheViewMenu) {
  build();
  ASSERT_TRUE(shell.showWithFocus());
  ParameterWidget* flow = form->row("flow");
  retype(flow, {XK_9, XK_0, XK_0});
  realKey(XK_Return);
  ASSERT_TRUE(pumpUntil([&] { return flow->getValue() == 900.0; }));
  EXPECT_EQ(std::vector<std::string>{"flow"}, target.keys);

  target.keys.clear();
  ParameterWidget* gap = form->row("gap");
  realClick(gap);
  realKey(XK_Up);
  ASSERT_TRUE(pumpUntil([&] { return gap->getValue() == 3.0; })) << gap->getValue();
  EXPECT_EQ(std::vector<std::string>{"gap"}, target.keys);

  // A result row takes nothing typed.
  target.keys.clear();
  realClick(form->row("power"));
  realKey(XK_1);
  realKey(XK_Return);
  pump();
  EXPECT_TRUE(target.keys.empty());
  EXPECT_EQ(1.5, form->row("power")->getValue());

  // View, second entry: US customary.
  std::vector<CompoundUnit> before;
  for (FXint i = 0; i < ROWS; ++i) before.push_back(form->getRowAt(i)->getUnit());
  FXMenuPane* menu = form->getViewMenu();
  realKey(XK_v, XK_Alt_L);
  ASSERT_TRUE(pumpUntil([&] { return menu->shown(); }));
  realKey(XK_Down);
  realKey(XK_Down);
  realKey(XK_Return);
  ASSERT_TRUE(pumpUntil([&] { return form->getSchema() == US(); }));
  EXPECT_EQ(std::vector<const UnitSchema*>{US()}, target.schemas);
  // Each row whose unit changed is told once (the viscosity where a rule
  // covers it); the rows of no switch are not.
  size_t changed = 0;
  for (FXint i = 0; i < ROWS; ++i) {
    const bool moved = !sameCompound(before[i], form->getRowAt(i)->getUnit());
    EXPECT_EQ(moved ? 1u : 0u, target.told(table[i].key)) << table[i].key;
    changed += moved;
  }
  for (const char* key : {"flow", "gap", "power"}) EXPECT_EQ(1u, target.told(key)) << key;
  for (const char* key : {"count", "ratio", "nowhere"}) EXPECT_EQ(0u, target.told(key)) << key << " is no row of the switch";
  EXPECT_EQ(changed, target.keys.size());
  EXPECT_TRUE(sameCompound(compoundFromText("in"), gap->getUnit()));

  // The radios show the system in use.
  auto radio = [&](FXint i) { return dynamic_cast<FXMenuRadio*>(menu->childAtIndex(i)); };
  ASSERT_NE(nullptr, radio(0));
  EXPECT_EQ(FXString("SI"), radio(0)->getText());
  EXPECT_EQ(FXString("US customary"), radio(1)->getText());
  realKey(XK_v, XK_Alt_L);
  ASSERT_TRUE(pumpUntil([&] { return menu->shown(); }));
  EXPECT_TRUE(pumpUntil([&] { return radio(1)->getCheck() == TRUE && radio(0)->getCheck() == FALSE; }));
  realKey(XK_Down);
  realKey(XK_Return);
  ASSERT_TRUE(pumpUntil([&] { return form->getSchema() == SI(); }));
  EXPECT_EQ(900.0, flow->getValue()) << "back bit for bit";
  EXPECT_EQ(3.0, gap->getValue());
}

// A torque row of the form lists no energy unit, whatever the rules of the
// systems it is attached to give an energy.
TEST_F(ParameterFormTest, AttachedRowsListTheirQuantitysUnitsOnly) {
  const ParameterFormRow rows[] = {
    {"torque", "Torque", "N*m", UNIT_KIND_ANY, 10.0, 0.0, 0.0, 0, 0.0, -1, 0, 0, nullptr},
    {"power", "Power", "kW", UNIT_KIND_ANY, 10.0, 0.0, 0.0, 0, 0.0, -1, 0, 0, nullptr},
  };
  ParameterForm* f = new ParameterForm(shell.frame, rows, 2, nullptr, 0, &target, ID_FORM);
  ASSERT_TRUE(shell.showWithFocus());
  UnitWidget* torque = f->row("torque")->getUnitField();
  torque->showUnitList();
  ASSERT_NE(nullptr, torque->getUnitList());
  EXPECT_EQ(2, torque->getUnitList()->getNumUnits());
  EXPECT_EQ(-1, torque->getUnitList()->findCompound(compoundFromText("kJ")));
  torque->getUnitList()->popdown();
  UnitWidget* power = f->row("power")->getUnitField();
  power->showUnitList();
  EXPECT_LE(0, power->getUnitList()->findCompound(compoundFromText("Btu/h")));
  EXPECT_LE(0, power->getUnitList()->findCompound(compoundFromText("hp")));
  EXPECT_EQ(-1, power->getUnitList()->findCompound(compoundFromText("hW")));
  power->getUnitList()->popdown();
}

// A row's list holds the unit of each system's rule for it (the built-in
// systems' and the current one's), also while the row shows another unit.
TEST_F(ParameterFormTest, RowsListTheUnitOfEachSystemsRule) {
  UnitSchema workshop = *US();
  ASSERT_TRUE(setSchemaName(&workshop, "Workshop"));
  ASSERT_TRUE(setSchemaUnit(&workshop, UNIT_KIND_TEMPERATURE_DIFFERENCE, compoundFromText("kdegK")));
  const UnitSchema* systems[] = {SI(), &workshop};
  const ParameterFormRow rows[] = {
    {"rise", "Rise", "degK", UNIT_KIND_TEMPERATURE_DIFFERENCE, 5.0, 0.0, 0.0, 0, 0.0, -1, 0, 0, nullptr},
  };
  ParameterForm* f = new ParameterForm(shell.frame, rows, 1, systems, 2, &target, ID_FORM);
  ASSERT_TRUE(shell.showWithFocus());
  ASSERT_TRUE(f->setSchema(&workshop));
  EXPECT_TRUE(sameCompound(compoundFromText("kdegK"), f->row("rise")->getUnit()));
  ASSERT_TRUE(f->row("rise")->setUnit(compoundFromText("degK")));
  UnitWidget* rise = f->row("rise")->getUnitField();
  rise->showUnitList();
  ASSERT_NE(nullptr, rise->getUnitList());
  for (const char* unit : {"delta_degF", "kdegK"})
    EXPECT_LE(0, rise->getUnitList()->findCompound(compoundFromText(unit))) << unit;
  rise->getUnitList()->popdown();
}

// The unit system and, on request, the values go into the registry and
// come back; a name the form does not offer keeps the current system.
TEST_F(ParameterFormTest, SavesAndLoadsTheSystemAndTheValues) {
  UnitSchema workshop = *US();
  ASSERT_TRUE(setSchemaName(&workshop, "Workshop & yard"));
  const UnitSchema* systems[] = {SI(), &workshop};
  build(0, systems, 2);
  ASSERT_EQ(2, form->getNumSchemas());
  EXPECT_EQ(FXString("Workshop & yard"), dynamic_cast<FXMenuRadio*>(form->getViewMenu()->childAtIndex(1))->getText());
  ASSERT_TRUE(form->setValueSI("flow", 1.0 / 3.0));
  ASSERT_TRUE(form->setSchema(&workshop));
  FXRegistry reg;
  form->save(reg, "Form");
  EXPECT_STREQ("Workshop & yard", reg.readStringEntry("Form", "unitSystem", ""));
  EXPECT_FALSE(reg.existingEntry("Form.values", "flow")) << "values only on request";
  form->save(reg, "Form", TRUE);
  EXPECT_TRUE(reg.existingEntry("Form.values", "flow"));
  EXPECT_FALSE(reg.existingEntry("Form.values", "power")) << "a result row is not saved";

  Shell other;
  FormTarget heard;
  ParameterForm* again = new ParameterForm(other.frame, table, ROWS, systems, 2, &heard, ID_FORM);
  EXPECT_TRUE(again->load(reg, "Form"));
  EXPECT_EQ(&workshop, again->getSchema());
  EXPECT_EQ(std::vector<const UnitSchema*>{&workshop}, heard.schemas);
  EXPECT_EQ(1800.0 / 3600.0, again->getValueSI("flow")) << "values only on request";
  EXPECT_TRUE(again->load(reg, "Form", TRUE));
  for (FXint i = 0; i < ROWS; ++i) {
    if (table[i].flags & RESULT) continue;
    EXPECT_TRUE(sameBits(form->getValueSI(table[i].key), again->getValueSI(table[i].key))) << table[i].key;
  }
  EXPECT_EQ(1u, heard.told("flow"));

  // Names and values a hand edited: a system the form does not offer, the
  // built-in one included, keeps the current one; a value that is no
  // finite number keeps the row's.
  for (const char* name : {"Imperial", "US customary", ""}) {
    reg.writeStringEntry("Form", "unitSystem", name);
    EXPECT_FALSE(again->load(reg, "Form")) << name;
    EXPECT_EQ(&workshop, again->getSchema()) << name;
  }
  reg.deleteEntry("Form", "unitSystem");
  EXPECT_FALSE(again->load(reg, "Form"));
  // A value that is no finite number keeps the row's, and a result row
  // takes none, even one written by hand.
  const struct {
    const char* key;
    const char* text;
  } edited[] = {
    {"gap", "abc"}, {"gap", "1e999"}, {"gap", "nan"}, {"gap", "2 mm"}, {"gap", ""}, {"power", "12345"},
  };
  for (const auto& e : edited) {
    const double kept = again->getValueSI(e.key);
    reg.writeStringEntry("Form.values", e.key, e.text);
    again->load(reg, "Form", TRUE);
    EXPECT_TRUE(sameBits(kept, again->getValueSI(e.key))) << e.key << " " << e.text;
  }
  EXPECT_FALSE(again->load(reg, nullptr, TRUE));

  // The systems a form offers: those given, none of them null; the
  // built-in ones where none are given.
  const UnitSchema* withNull[] = {&workshop, nullptr};
  const struct {
    const UnitSchema* const* systems;
    FXint count;
    std::vector<const UnitSchema*> offered;
  } offers[] = {
    {systems, 1, {SI()}},
    {withNull, 2, {&workshop}},
    {nullptr, 0, {SI(), US()}},
    {systems, 0, {SI(), US()}},
  };
  for (const auto& o : offers) {
    Shell own;
    ParameterForm* f = new ParameterForm(own.frame, table, 1, o.systems, o.count, nullptr, 0);
    std::vector<const UnitSchema*> got;
    for (FXint i = 0; i < f->getNumSchemas(); ++i) got.push_back(f->getSchemaAt(i));
    EXPECT_EQ(o.offered, got) << o.count;
    EXPECT_EQ(o.offered.size(), (size_t)f->getViewMenu()->numChildren()) << o.count;
  }

  // A row without a key has no entry: only the keyed row's value is saved.
  const ParameterFormRow keyless[] = {
    {nullptr, "Unnamed", "mm", -1, 4.0, 0.0, 0.0, 0, 0.0, -1, 0, 0, nullptr},
    {"",      "Empty",   "mm", -1, 5.0, 0.0, 0.0, 0, 0.0, -1, 0, 0, nullptr},
    {"named", "Named",   "mm", -1, 6.0, 0.0, 0.0, 0, 0.0, -1, 0, 0, nullptr},
  };
  Shell third;
  ParameterForm* plain = new ParameterForm(third.frame, keyless, ARRAYNUMBER(keyless), systems, 2, nullptr, 0);
  FXRegistry some;
  plain->save(some, "Plain", TRUE);
  ASSERT_NE(nullptr, some.find("Plain.values"));
  EXPECT_EQ(1, some.find("Plain.values")->no());
  EXPECT_TRUE(some.existingEntry("Plain.values", "named"));
}
