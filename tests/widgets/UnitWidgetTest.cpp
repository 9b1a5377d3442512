// The unit field: construction, accepted and refused commits, the target's
// value and the bell.
#include <gtest/gtest.h>

#include <cstring>

#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/UnitWidget.h"

using namespace FX;
using namespace widgettest;

namespace {

const FXSelector ID_FIELD = 1000;

int32_t unitIndex(const char* symbol) {
  for (int32_t i = 1; i < UNIT_COUNT; ++i)
    if (std::strcmp(unitTable[i].symbol, symbol) == 0) return i;
  ADD_FAILURE() << "no unit " << symbol;
  return 0;
}

int32_t prefixIndex(const char* symbol) {
  for (int32_t i = 1; i < PREFIX_COUNT; ++i)
    if (std::strcmp(prefixTable[i].symbol, symbol) == 0) return i;
  ADD_FAILURE() << "no prefix " << symbol;
  return 0;
}

UnitWidget* makeField(FXComposite* parent, FXint prefix, FXint unit, FXObject* target) {
  return new UnitWidget(prefix, unit, parent, 6, target, ID_FIELD, FRAME_SUNKEN | FRAME_THICK, 0, 0,
                        0, 0, 2, 2, 2, 2);
}

long commit(UnitWidget* field, const char* text) {
  FXString string(text);
  return field->handle(field, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &string);
}

TEST(UnitWidgetBuild, ShowsItsUnitOrStaysEmptyAndDisabled) {
  app();
  struct Case {
    const char* name;
    FXint prefix, unit;
    const char* text;
    bool enabled;
    UnitSpec spec;
  };
  const int32_t m = unitIndex("m"), milli = prefixIndex("m"), psi = unitIndex("psi");
  const int32_t deg = unitIndex("deg"), rad = unitIndex("rad");
  const Case cases[] = {
      {"millimetre", milli, m, "mm", true, {milli, m}},
      {"psi", 0, psi, "psi", true, {0, psi}},
      {"no unit", 0, 0, "", false, {0, 0}},
      {"prefix 23", 23, m, "", false, {0, 0}},
      {"negative prefix", -1, m, "", false, {0, 0}},
      {"unit 124", 0, 124, "", false, {0, 0}},
      {"negative unit", 0, -3, "", false, {0, 0}},
      {"degree", 0, deg, "", false, {0, deg}},
      {"radian", milli, rad, "", false, {milli, rad}},
  };
  Shell shell;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWidget* field = makeField(shell.frame, c.prefix, c.unit, nullptr);
    EXPECT_EQ(c.text, std::string(field->getText().text()));
    EXPECT_EQ(c.enabled, static_cast<bool>(field->isEnabled()));
    EXPECT_EQ(c.spec, field->getUnitSpec());
    EXPECT_EQ(!c.enabled, field->isDimensionless());
  }
}

class UnitWidgetTest : public testing::Test {
protected:
  Shell shell;
  Recorder target;
  BellCounter bells;
  int32_t m = unitIndex("m"), milli = prefixIndex("m"), inch = unitIndex("in");

  void SetUp() override {
    app();
    ASSERT_TRUE(bells.ready());
    bells.take();
  }
  std::vector<Message> changes() const { return target.of(SEL_COMMAND, UnitWidget::ID_UNITS_CHANGED); }
  size_t asked() const { return target.count(SEL_COMMAND, FXWindow::ID_GETREALVALUE); }
};

TEST_F(UnitWidgetTest, AcceptedUnitConvertsTheTargetsValue) {
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  target.value = 25.4;
  field->setText(" in ");
  FXString typed = field->getText();
  EXPECT_EQ(1, field->handle(field, FXSEL(SEL_COMMAND, ModFX_EnterTextField::ID_COMMIT), &typed));
  EXPECT_EQ((UnitSpec{0, inch}), field->getUnitSpec());
  EXPECT_EQ(1u, asked());
  const auto sent = changes();
  ASSERT_EQ(1u, sent.size());
  EXPECT_DOUBLE_EQ(1.0, sent[0].number);
  EXPECT_EQ(field, sent[0].sender);
  EXPECT_EQ(field, target.of(SEL_COMMAND, FXWindow::ID_GETREALVALUE)[0].sender);
  EXPECT_EQ(" in ", std::string(field->getText().text()));  // left as typed
  EXPECT_EQ(0, bells.take());
  // The target was asked before it was told.
  EXPECT_LT(target.of(SEL_COMMAND, FXWindow::ID_GETREALVALUE)[0].seq, sent[0].seq);
}

TEST_F(UnitWidgetTest, RefusedTextRestoresTheUnitAndBeeps) {
  const std::string longText(5000, 'k');
  const char* texts[] = {"kg", "kkm", "", "   ", "s", "m m", "%s%n", "mm;", longText.c_str(), "\xc3\xa9m"};
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  target.value = 25.4;
  for (const char* text : texts) {
    SCOPED_TRACE(std::string(text).substr(0, 20));
    target.messages.clear();
    field->setText(text);
    EXPECT_EQ(0, commit(field, text));
    EXPECT_EQ("mm", std::string(field->getText().text()));
    EXPECT_EQ((UnitSpec{milli, m}), field->getUnitSpec());
    EXPECT_EQ(1, bells.take());
    EXPECT_TRUE(target.messages.empty());  // not even asked for the value
  }
}

TEST_F(UnitWidgetTest, OverflowingConversionIsRefused) {
  UnitWidget* field = makeField(shell.frame, 0, inch, &target);
  target.value = 1e308;  // 2.54e309 mm is no double
  EXPECT_EQ(0, commit(field, "mm"));
  EXPECT_EQ("in", std::string(field->getText().text()));
  EXPECT_EQ((UnitSpec{0, inch}), field->getUnitSpec());
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(1, bells.take());
}

TEST_F(UnitWidgetTest, TemperatureConvertsWithOffsets) {
  UnitWidget* field = makeField(shell.frame, 0, unitIndex("degC"), &target);
  target.value = 100.0;
  EXPECT_EQ(1, commit(field, "degF"));
  EXPECT_EQ((UnitSpec{0, unitIndex("degF")}), field->getUnitSpec());
  ASSERT_EQ(1u, changes().size());
  EXPECT_NEAR(212.0, changes()[0].number, 1e-9);
}

TEST_F(UnitWidgetTest, UnchangedTextConvertsIntoTheSameUnit) {
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  target.value = 25.4;
  EXPECT_EQ(1, commit(field, "mm"));
  ASSERT_EQ(1u, changes().size());
  EXPECT_DOUBLE_EQ(25.4, changes()[0].number);
  EXPECT_EQ((UnitSpec{milli, m}), field->getUnitSpec());
}

TEST_F(UnitWidgetTest, SilentTargetMeansZero) {
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  target.answersValue = false;
  target.value = 25.4;
  EXPECT_EQ(1, commit(field, "in"));
  ASSERT_EQ(1u, changes().size());
  EXPECT_EQ(0.0, changes()[0].number);
}

TEST_F(UnitWidgetTest, FieldWithoutTargetStillAdoptsTheUnit) {
  UnitWidget* field = makeField(shell.frame, milli, m, nullptr);
  EXPECT_EQ(1, commit(field, "in"));
  EXPECT_EQ((UnitSpec{0, inch}), field->getUnitSpec());
  EXPECT_EQ(0, bells.take());
  EXPECT_EQ(0, commit(field, "kg"));
  EXPECT_EQ("in", std::string(field->getText().text()));
  EXPECT_EQ(1, bells.take());
}

TEST_F(UnitWidgetTest, ReturnOnRefusedTextSelectsTheRestoredUnit) {
  UnitWidget* field = makeField(shell.frame, milli, m, &target);
  FXTextField* next = new FXTextField(shell.frame, 5, nullptr, 0, TEXTFIELD_NORMAL);
  ASSERT_TRUE(shell.showWithFocus());
  field->setFocus();
  field->setText("kg");
  bells.take();
  EXPECT_EQ(1, pressKey(field, KEY_Return));
  EXPECT_EQ("mm", std::string(field->getText().text()));
  EXPECT_TRUE(allSelected(field));
  EXPECT_TRUE(field->hasFocus());
  EXPECT_FALSE(next->hasFocus());
  EXPECT_EQ(1, bells.take());
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(0u, asked());
  // The target is told the text as it reads after the refusal restored it.
  const auto commands = target.of(SEL_COMMAND, field->getSelector());
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ("mm", commands[0].text);
}

TEST_F(UnitWidgetTest, DisabledFieldLosingFocusShowsItsUnitAndBeeps) {
  const int32_t deg = unitIndex("deg");
  UnitWidget* field = makeField(shell.frame, 0, deg, &target);
  FXTextField* next = new FXTextField(shell.frame, 5, nullptr, 0, TEXTFIELD_NORMAL);
  ASSERT_TRUE(shell.showWithFocus());
  ASSERT_FALSE(field->isEnabled());
  field->setFocus();
  bells.take();
  next->setFocus();
  EXPECT_EQ(unitTable[deg].symbol, std::string(field->getText().text()));
  EXPECT_EQ(1, bells.take());
  EXPECT_FALSE(field->isEnabled());
  EXPECT_TRUE(changes().empty());
}

}  // namespace
