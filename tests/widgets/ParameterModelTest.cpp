// SPDX-License-Identifier: MIT
// The row's arithmetic without any window or display: steps on the grid,
// the judgement of a commit (limits, their slack, the mode, the integer
// rule), the text fitted to the columns, the refusals and the coherent SI.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "units/units.h"
#include "widgets/ParameterModel.h"

using namespace FX;

namespace {

CompoundUnit unit(const char* prefix, const char* symbol) {
  return compoundOf(prefixBySymbol(prefix), unitBySymbol(symbol));
}

const CompoundUnit number = compoundOf(0, 0);

class ParameterModelTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(unitsInit()); }
};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The double count units in the last place from x, towards to.
double ulpsFrom(double x, int count, double to) {
  for (int i = 0; i < count; ++i) x = std::nextafter(x, to);
  return x;
}

// Steps n times (n negative: down), each one required to move.
double stepped(ParameterModel& model, int n) {
  for (int i = 0; i < std::abs(n); ++i) {
    EXPECT_TRUE(model.step(n > 0 ? 1 : -1)) << "step " << i;
  }
  return model.getValue();
}

// The two sequences that drift in binary arithmetic land on the decimal
// grid, bit for bit.
TEST_F(ParameterModelTest, StepsLandOnTheDecimalGrid) {
  ParameterModel model(unit("m", "m"));
  ASSERT_TRUE(model.setIncrement(0.01, unit("m", "m")));
  model.setValue(0.09);
  EXPECT_TRUE(sameBits(0.19, stepped(model, 10))) << model.getValue();

  ASSERT_TRUE(model.setIncrement(0.1, unit("m", "m")));
  model.setValue(0.0);
  EXPECT_TRUE(sameBits(0.3, stepped(model, 3))) << model.getValue();
  EXPECT_EQ(0.0, stepped(model, -3));
  EXPECT_EQ("0", std::string(model.text().text()));
}

// A table of steps: the value after n steps from a start is the double
// nearest k x d, whatever the way there.
TEST_F(ParameterModelTest, ATableOfStepsAndStarts) {
  struct Case {
    double step;
    double start;
    int count;        // one step at a time, up (positive) or down
    double expected;  // the double nearest the decimal grid value
  };
  const Case cases[] = {
      {0.3, 0.0, 3, 0.9},                          // 0.3 + 0.3 + 0.3 is 0.8999999999999999
      {0.3, 0.9, -3, 0.0},
      {0.3, 0.0, -7, -2.1},
      {2.54, 0.0, 3, 7.62},
      {2.54, 7.62, -5, -5.08},
      {0.3937007874015748, 0.0, 10, 3.937007874015748},
      {0.3937007874015748, 0.0, 254, 100.0},      // 254 x 0.3937007874015748 = 99.9999999999999992
      {1e-3, 1e6, 1, 1000000.001},
      {1e-3, 1e6, -1, 999999.999},
      {1e-3, 1e6, 7, 1000000.007},
      {0.1, -0.25, 1, -0.2},                      // off the grid: the next grid value up
      {0.1, -0.25, 4, 0.1},                       // crossing zero
      {0.1, 0.05, -2, -0.1},
      {0.01, 0.123, -1, 0.12},                    // off the grid: the next grid value down
      {0.01, 0.123, 1, 0.13},
      {5.0, -12.0, 3, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " from " << c.start << " x " << c.count);
    ParameterModel model(unit("", "in"));
    ASSERT_TRUE(model.setIncrement(c.step, unit("", "in")));
    model.setValue(c.start);
    EXPECT_TRUE(sameBits(c.expected, stepped(model, c.count)) || (c.expected == 0.0 && model.getValue() == 0.0))
        << model.getValue();
    // Ten steps at once land where ten single steps do.
    if (std::abs(c.count) == 10) {
      model.setValue(c.start);
      ASSERT_TRUE(model.step(c.count));
      EXPECT_TRUE(sameBits(c.expected, model.getValue()));
    }
  }
}

// Against an oracle written here: the grid value k x D x 10^E is the
// double strtod reads from that decimal text. From each grid value one step
// up and one down land on the neighbours, bit for bit, across zero too.
TEST_F(ParameterModelTest, EveryGridValueStepsToItsNeighbours) {
  struct Grid {
    double step;
    long long digits;  // the step's shortest text: digits x 10^exponent
    int exponent;
  };
  const Grid grids[] = {
      {0.3, 3, -1}, {2.54, 254, -2}, {0.3937007874015748, 3937007874015748LL, -16}, {1e-3, 1, -3},
      {0.01, 1, -2}, {1.0 / 3.0, 3333333333333333LL, -16}, {12.5, 125, -1}, {7e-9, 7, -9},
  };
  const auto oracle = [](long long k, const Grid& g) {
    const std::string text = std::to_string(k * g.digits) + "e" + std::to_string(g.exponent);
    return std::strtod(text.c_str(), nullptr);
  };
  for (const Grid& g : grids) {
    SCOPED_TRACE(g.step);
    ParameterModel model(unit("", "m"));
    ASSERT_TRUE(model.setIncrement(g.step, unit("", "m")));
    for (long long k = -60; k <= 60; ++k) {
      ASSERT_TRUE(model.setValue(oracle(k, g)));
      ASSERT_TRUE(model.step(1)) << k;
      EXPECT_TRUE(sameBits(oracle(k + 1, g), model.getValue()) || (k + 1 == 0 && model.getValue() == 0.0))
          << "k " << k << " up: " << model.getValue();
      ASSERT_TRUE(model.setValue(oracle(k, g)));
      ASSERT_TRUE(model.step(-1)) << k;
      EXPECT_TRUE(sameBits(oracle(k - 1, g), model.getValue()) || (k - 1 == 0 && model.getValue() == 0.0))
          << "k " << k << " down: " << model.getValue();
    }
  }
  // An increment given in another unit steps on the grid of its value in
  // the row's unit: 0.5 cm in a mm row is a grid of 5.
  ParameterModel mm(unit("m", "m"));
  ASSERT_TRUE(mm.setIncrement(0.5, unit("c", "m")));
  mm.setValue(12);
  ASSERT_TRUE(mm.step(1));
  EXPECT_EQ(15.0, mm.getValue());
}

// Steps stop at the limits; a step that cannot move is refused and changes
// nothing; a grid finer than the doubles there does not move either.
TEST_F(ParameterModelTest, StepsThatCannotMoveAreRefused) {
  ParameterModel model(unit("m", "m"));
  ASSERT_TRUE(model.setRange(0, 1, unit("", "m")));
  ASSERT_TRUE(model.setIncrement(0.3, unit("m", "m")));
  model.setValue(999.8);
  EXPECT_TRUE(model.step(1));
  EXPECT_TRUE(sameBits(999.9, model.getValue())) << model.getValue();
  EXPECT_TRUE(model.step(1));
  EXPECT_EQ(1000.0, model.getValue());
  EXPECT_FALSE(model.step(1));
  EXPECT_EQ(1000.0, model.getValue());
  EXPECT_TRUE(model.step(-10));
  EXPECT_TRUE(sameBits(997.2, model.getValue())) << model.getValue();

  ParameterModel huge(unit("", "m"));
  ASSERT_TRUE(huge.setIncrement(0.1, unit("", "m")));
  huge.setValue(1e17);
  EXPECT_FALSE(huge.step(1));
  EXPECT_EQ(1e17, huge.getValue());

  ParameterModel none(unit("", "m"));
  EXPECT_FALSE(none.step(1));
}

// What setIncrement refuses leaves the step as it was.
TEST_F(ParameterModelTest, IncrementRefusals) {
  ParameterModel model(unit("m", "m"));
  ASSERT_TRUE(model.setIncrement(1, unit("m", "m")));
  struct Case {
    const char* name;
    double step;
    CompoundUnit in;
  };
  const Case refused[] = {
      {"NaN", NAN, unit("m", "m")},
      {"infinite", HUGE_VAL, unit("m", "m")},
      {"negative", -1, unit("m", "m")},
      {"another dimension", 1, unit("", "s")},
      {"too small for the value", 1e-300, unit("m", "m")},
  };
  model.setValue(100);
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(model.setIncrement(c.step, c.in));
    double step = 0;
    ASSERT_TRUE(model.getIncrement(step, unit("m", "m")));
    EXPECT_EQ(1.0, step);
  }
  // With limits the larger finite one decides, not the value.
  ASSERT_TRUE(model.setRange(-1e6, 10, unit("m", "m")));
  model.setValue(0);
  EXPECT_FALSE(model.setIncrement(1e-12, unit("m", "m")));
  EXPECT_TRUE(model.setIncrement(1e-9, unit("m", "m")));
  // 0 removes the step.
  EXPECT_TRUE(model.setIncrement(0, unit("m", "m")));
  EXPECT_FALSE(model.hasIncrement());
}

// A commit judged against the limits: a limit converted into the row's
// unit is still accepted at its boundary within the rounding of that
// conversion and not beyond; RANGE_NEAREST takes the nearest limit;
// setRange(a, a) fixes the value.
TEST_F(ParameterModelTest, LimitsTheirSlackAndTheMode) {
  ParameterModel model(unit("", "degF"));
  ASSERT_TRUE(model.setRange(0, 100, unit("", "degC")));
  double lo = 0, hi = 0;
  model.limits(lo, hi);
  ASSERT_EQ(211.99999999999994, hi);
  struct Case {
    double typed;
    int verdict;
    double taken;
  };
  const Case cases[] = {
      {212.0, ParameterModel::JUDGE_TAKEN, hi},
      {hi, ParameterModel::JUDGE_TAKEN, hi},
      {212.00000000001, ParameterModel::JUDGE_BEYOND_LIMITS, 0},
      {213.0, ParameterModel::JUDGE_BEYOND_LIMITS, 0},
      {32.0, ParameterModel::JUDGE_TAKEN, 32.0},
      // Ten units in the last place beyond the converted limit: the limit still.
      {ulpsFrom(hi, 10, HUGE_VAL), ParameterModel::JUDGE_TAKEN, hi},
      {ulpsFrom(lo, 10, -HUGE_VAL), ParameterModel::JUDGE_TAKEN, lo},
      {31.99999999999, ParameterModel::JUDGE_BEYOND_LIMITS, 0},
      {NAN, ParameterModel::JUDGE_NOT_FINITE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    double taken = -1;
    EXPECT_EQ(c.verdict, model.checkCommittedValue(c.typed, taken));
    if (c.verdict == ParameterModel::JUDGE_TAKEN) {
      EXPECT_TRUE(sameBits(c.taken, taken)) << taken;
    }
  }
  // Ten units in the last place off a limit given in another unit, without
  // offsets, in simple units and in compounds: the limit.
  struct Other {
    const char* name;
    CompoundUnit row;
    CompoundUnit limits;
    double lo, hi;
  };
  CompoundUnit metrePerSecond = compoundOf(0, unitBySymbol("m"));
  metrePerSecond.factors[metrePerSecond.count++] = UnitFactor{0, unitBySymbol("s"), -1};
  CompoundUnit kilometrePerHour = compoundOf(prefixBySymbol("k"), unitBySymbol("m"));
  kilometrePerHour.factors[kilometrePerHour.count++] = UnitFactor{0, unitBySymbol("h"), -1};
  const Other others[] = {
      {"inches in metres", unit("", "in"), unit("", "m"), 0.3, 7.0},
      {"psi in kilopascals", unit("", "psi"), unit("k", "Pa"), 60.0, 500.0},
      // 2.016 and 64.08 km/h: just above a power of two, where an ulp is largest against the value.
      {"km/h in m/s", kilometrePerHour, metrePerSecond, 0.56, 17.8},
  };
  for (const Other& o : others) {
    SCOPED_TRACE(o.name);
    ParameterModel row(o.row);
    ASSERT_TRUE(row.setRange(o.lo, o.hi, o.limits));
    double low = 0, high = 0;
    row.limits(low, high);
    double taken = 0;
    EXPECT_EQ(ParameterModel::JUDGE_TAKEN, row.checkCommittedValue(ulpsFrom(high, 10, HUGE_VAL), taken));
    EXPECT_TRUE(sameBits(high, taken)) << taken;
    EXPECT_EQ(ParameterModel::JUDGE_TAKEN, row.checkCommittedValue(ulpsFrom(low, 10, -HUGE_VAL), taken));
    EXPECT_TRUE(sameBits(low, taken)) << taken;
    EXPECT_EQ(ParameterModel::JUDGE_BEYOND_LIMITS, row.checkCommittedValue(high * (1 + 1e-9), taken));
  }

  // In the row's own unit there is no slack.
  ParameterModel own(unit("", "degF"));
  ASSERT_TRUE(own.setRange(0, 212, unit("", "degF")));
  double taken = 0;
  EXPECT_EQ(ParameterModel::JUDGE_BEYOND_LIMITS, own.checkCommittedValue(std::nextafter(212.0, 300.0), taken));

  EXPECT_TRUE(model.setRangeMode(ParameterModel::RANGE_NEAREST));
  EXPECT_EQ(ParameterModel::JUDGE_TAKEN, model.checkCommittedValue(500, taken));
  EXPECT_EQ(hi, taken);
  EXPECT_FALSE(model.setRangeMode(7));
  EXPECT_EQ((FXuint)ParameterModel::RANGE_NEAREST, model.getRangeMode());

  ParameterModel fixed(unit("m", "m"));
  ASSERT_TRUE(fixed.setRange(25.4, 25.4, unit("m", "m")));
  EXPECT_EQ(25.4, fixed.getValue());
  EXPECT_EQ(ParameterModel::JUDGE_TAKEN, fixed.checkCommittedValue(25.4, taken));
  EXPECT_EQ(ParameterModel::JUDGE_BEYOND_LIMITS, fixed.checkCommittedValue(25.5, taken));
  EXPECT_FALSE(fixed.setRange(2, 1, unit("m", "m")));
  EXPECT_FALSE(fixed.setRange(NAN, 1, unit("m", "m")));
  EXPECT_FALSE(fixed.setRange(HUGE_VAL, HUGE_VAL, unit("m", "m")));
}

// The integer rule, on rows of the pure number only: refused or taken to
// the nearest whole number (halves away from zero); whole steps.
TEST_F(ParameterModelTest, IntegerRows) {
  ParameterModel mm(unit("m", "m"));
  EXPECT_FALSE(mm.setInteger(TRUE));
  EXPECT_FALSE(mm.isInteger());

  ParameterModel count(number, 10);
  ASSERT_TRUE(count.setInteger(TRUE));
  struct Case {
    double typed;
    FXuint mode;
    int verdict;
    double taken;
  };
  const Case cases[] = {
      {3.0, ParameterModel::RANGE_REFUSE, ParameterModel::JUDGE_TAKEN, 3.0},
      {2.5, ParameterModel::RANGE_REFUSE, ParameterModel::JUDGE_NOT_WHOLE, 0},
      {2.5, ParameterModel::RANGE_NEAREST, ParameterModel::JUDGE_TAKEN, 3.0},
      {-2.5, ParameterModel::RANGE_NEAREST, ParameterModel::JUDGE_TAKEN, -3.0},
      {2.4, ParameterModel::RANGE_NEAREST, ParameterModel::JUDGE_TAKEN, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << " mode " << c.mode);
    ASSERT_TRUE(count.setRangeMode(c.mode));
    double taken = 0;
    EXPECT_EQ(c.verdict, count.checkCommittedValue(c.typed, taken));
    if (c.verdict == ParameterModel::JUDGE_TAKEN) {
      EXPECT_EQ(c.taken, taken);
    }
  }
  count.setValue(7.6);
  EXPECT_EQ(8.0, count.getValue());
  EXPECT_EQ("8", std::string(count.text().text()));
  ASSERT_TRUE(count.setIncrement(0.3, number));
  EXPECT_EQ(1.0, count.rowIncrement());
  EXPECT_TRUE(count.step(2));
  EXPECT_EQ(10.0, count.getValue());
  // Limits that are not whole keep the values whole inside them.
  ASSERT_TRUE(count.setRange(0.5, 4.5, number));
  EXPECT_EQ(4.0, count.getValue());
  EXPECT_FALSE(count.step(1));

  // Limits with no whole number between them: the value stays inside them.
  ParameterModel narrow(number, 10);
  ASSERT_TRUE(narrow.setInteger(TRUE));
  ASSERT_TRUE(narrow.setRange(0.2, 0.8, number));
  for (double v : {0.5, 0.0, 1.0, -3.0, 7.0}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(narrow.setValue(v));
    EXPECT_GE(narrow.getValue(), 0.2);
    EXPECT_LE(narrow.getValue(), 0.8);
  }

  // An integer row shows no decimals, whatever decimals were asked for.
  ParameterModel shown(number, 10);
  ASSERT_TRUE(shown.setInteger(TRUE));
  ASSERT_TRUE(shown.setDecimals(2));
  shown.setValue(5.0);
  EXPECT_EQ("5", std::string(shown.text().text()));
  shown.setValue(-12.4);
  EXPECT_EQ("-12", std::string(shown.text().text()));
}

// constrainValue answers what setValue would store, without storing it:
// whole first on an integer row, then inside the limits (given in another
// unit); setUnitAndValue takes its value as it is, converting nothing.
TEST_F(ParameterModelTest, ConstrainValueAndSetUnitAndValue) {
  ParameterModel count(number, 10);
  ASSERT_TRUE(count.setInteger(TRUE));
  ASSERT_TRUE(count.setRange(-2.5, 40.0, number));
  ParameterModel length(unit("m", "m"));
  ASSERT_TRUE(length.setRange(0.0, 2.0, unit("", "m")));
  struct Case {
    ParameterModel* model;
    double v;
    double expected;
  };
  const Case cases[] = {
      {&count, 7.6, 8.0},    {&count, -2.6, -2.0}, {&count, 40.4, 40.0},
      {&count, 99.0, 40.0},  {&length, -1.0, 0.0}, {&length, 1999.5, 1999.5},
      {&length, 2500.0, 2000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    ASSERT_TRUE(c.model->setValue(1.0));
    EXPECT_EQ(c.expected, c.model->constrainValue(c.v));
    EXPECT_EQ(1.0, c.model->getValue());
    ASSERT_TRUE(c.model->setValue(c.v));
    EXPECT_EQ(c.model->getValue(), c.model->constrainValue(c.v));
  }

  EXPECT_TRUE(length.isCompatibleUnit(unit("", "ft")));
  EXPECT_FALSE(length.isCompatibleUnit(unit("", "s")));
  EXPECT_FALSE(length.isCompatibleUnit(number));
  length.setUnitAndValue(unit("", "in"), 5000.0);
  EXPECT_EQ(unitBySymbol("in"), length.getUnit().factors[0].unit);
  EXPECT_EQ(5000.0, length.getValue());  // beyond the limits: kept as given
}

// The names of earlier releases, kept for programs compiled against them,
// do what the names that replaced them do.
TEST_F(ParameterModelTest, EarlierNamesDoWhatTheirNewNamesDo) {
  ParameterModel row(unit("", "degC"));
  ASSERT_TRUE(row.setRange(0.0, 100.0, unit("", "degC")));
  for (double v : {-5.0, 50.0, 100.0, 150.0, std::nan("")}) {
    SCOPED_TRACE(v);
    double taken = -1.0, oldTaken = -1.0;
    EXPECT_EQ(row.checkCommittedValue(v, taken), row.judge(v, oldTaken));
    EXPECT_TRUE(sameBits(taken, oldTaken));
    if (!std::isnan(v)) {
      EXPECT_EQ(row.constrainValue(v), row.fit(v));
    }
  }
  for (const char* text : {"20", "20,5", "300 K", "1 m", "", "50 degF"}) {
    SCOPED_TRACE(text);
    double taken = -1.0, oldTaken = -1.0;
    FXbool asTyped = 2, oldAsTyped = 3;
    EXPECT_EQ(row.checkCommittedText(text, taken, asTyped), row.judgeText(text, oldTaken, oldAsTyped));
    EXPECT_TRUE(sameBits(taken, oldTaken));
    EXPECT_EQ(asTyped, oldAsTyped);
  }
  for (const CompoundUnit& u : {unit("", "degF"), unit("", "K"), unit("", "m"), number}) {
    EXPECT_EQ(row.isCompatibleUnit(u), row.fitsRow(u));
  }
  ParameterModel renamed(row), old(row);
  renamed.setUnitAndValue(unit("", "degF"), 451.0);
  old.adoptUnit(unit("", "degF"), 451.0);
  EXPECT_TRUE(sameCompound(renamed.getUnit(), old.getUnit()));
  EXPECT_EQ(renamed.getValue(), old.getValue());
  EXPECT_EQ(451.0, old.getValue());
}

// A row of the pure number reads plain numbers and expressions, and no
// text with a unit.
TEST_F(ParameterModelTest, PureNumbersRead) {
  ParameterModel model(number);
  struct Case {
    const char* text;
    bool reads;
    double value;
    bool plain;
  };
  const Case cases[] = {
      {"100", true, 100.0, true}, {"1/3", true, 1.0 / 3.0, false}, {"2*3", true, 6.0, false},
      {" 1e3 ", true, 1000.0, true}, {"2 m", false, 0, false},     {"2 rad", false, 0, false},
      {"2 sr", false, 0, false},     {"", false, 0, false},        {"x", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -1;
    FXbool plain = FALSE;
    const FXint status = model.read(c.text, value, plain);
    EXPECT_EQ(c.reads, status == UNITS_OK) << status;
    if (c.reads) {
      EXPECT_EQ(c.value, value);
      EXPECT_EQ(c.plain, (bool)plain);
    }
  }
  // Limits and steps work in the pure number.
  ASSERT_TRUE(model.setRange(0, 10, number));
  ASSERT_TRUE(model.setIncrement(0.5, number));
  EXPECT_FALSE(model.setRange(0, 10, unit("", "rad")));
  EXPECT_TRUE(model.step(3));
  EXPECT_EQ(1.5, model.getValue());
}

// A row with the decimal comma judges a plain number written with it as
// typed, trailing zeros and all; the point is no separator there.
TEST_F(ParameterModelTest, TheDecimalCommaJudgesAsTyped) {
  ParameterModel model(unit("m", "m"), 20, ',');
  struct Case {
    const char* text;
    int verdict;
    double taken;
    bool asTyped;
  };
  const Case cases[] = {
      {"1,50", ParameterModel::JUDGE_TAKEN, 1.5, true},
      {" -0,250 ", ParameterModel::JUDGE_TAKEN, -0.25, true},
      {"1,5e1", ParameterModel::JUDGE_TAKEN, 15.0, true},
      {"3/4", ParameterModel::JUDGE_TAKEN, 0.75, false},
      {"1.50", ParameterModel::JUDGE_UNREADABLE, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double taken = -1;
    FXbool asTyped = !c.asTyped;
    EXPECT_EQ(c.verdict, model.checkCommittedText(c.text, taken, asTyped));
    EXPECT_EQ(c.asTyped, (bool)asTyped);
    if (c.verdict == ParameterModel::JUDGE_TAKEN) {
      EXPECT_EQ(c.taken, taken);
    }
  }
}

// The text in the columns: significant digits or fixed decimals (the last
// call decides), the fallback where fixed decimals do not fit, the
// separator, and what setPrecision and setDecimals refuse.
TEST_F(ParameterModelTest, TextFittedToTheColumns) {
  struct Case {
    const char* name;
    int columns;
    char separator;
    int precision;  // 0: leave the default
    int decimals;   // -1: none
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"default digits", 20, '.', 0, -1, 1.0 / 3.0, "0.333333333333333"},
      {"6 digits", 20, '.', 6, -1, 1.0 / 3.0, "0.333333"},
      {"2 decimals", 20, '.', 0, 2, 105.0, "105.00"},
      {"2 decimals rounded", 20, '.', 0, 2, 12.705, "12.71"},
      {"a tiny negative", 20, '.', 0, 2, -0.001, "-0.00"},
      {"0 decimals", 20, '.', 0, 0, 2.6, "3"},
      {"decimals too long: digits", 8, '.', 0, 3, 123456.0, "1.23e+05"},
      {"decimals too long: fewer digits", 8, '.', 0, 2, -1.234567e20, "-1.2e+20"},
      {"comma", 20, ',', 0, 3, 25.4, "25,400"},
      {"comma digits", 20, ',', 0, -1, 0.5, "0,5"},
      {"narrow, 17 digits", 8, '.', 17, -1, 1234.5678, "1234.568"},
      {"narrow default", 8, '.', 0, -1, 1234.5678, "1.23e+03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterModel model(unit("m", "m"), c.columns, c.separator);
    if (c.precision) {
      ASSERT_TRUE(model.setPrecision(c.precision));
    }
    if (c.decimals >= 0) {
      ASSERT_TRUE(model.setDecimals(c.decimals));
    }
    model.setValue(c.value);
    EXPECT_EQ(c.text, std::string(model.text().text()));
    EXPECT_TRUE(sameBits(c.value, model.getValue()));
  }

  ParameterModel model(unit("m", "m"), 20);
  model.setValue(2.0 / 3.0);
  EXPECT_FALSE(model.setPrecision(18));
  EXPECT_FALSE(model.setDecimals(18));
  EXPECT_FALSE(model.setDecimals(-1));
  EXPECT_EQ(15, model.getPrecision());
  EXPECT_EQ(-1, model.getDecimals());
  ASSERT_TRUE(model.setDecimals(3));
  EXPECT_EQ("0.667", std::string(model.text().text()));
  ASSERT_TRUE(model.setPrecision(4));  // the last call decides
  EXPECT_EQ(-1, model.getDecimals());
  EXPECT_EQ("0.6667", std::string(model.text().text()));
  ASSERT_TRUE(model.setPrecision(17));
  EXPECT_EQ("0.66666666666666663", std::string(model.text().text()));
  ASSERT_TRUE(model.setPrecision(0));
  EXPECT_EQ(15, model.getPrecision());
  ASSERT_TRUE(model.setDecimals(17));
  EXPECT_EQ("0.66666666666666663", std::string(model.text().text()));
}

// The value in the coherent SI unit of the row's dimension.
TEST_F(ParameterModelTest, CoherentSI) {
  struct Case {
    CompoundUnit unit;
    double value;
    double si;
  };
  const Case cases[] = {
      {unit("k", "m"), 2.0, 2000.0},
      {unit("", "degC"), 0.0, 273.15},
      {unit("", "Btu"), 1.0, 1055.05585262},
      {unit("m", "g"), 1.0, 1e-6},
      {number, 0.25, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.si);
    ParameterModel model(c.unit);
    model.setValue(c.value);
    FXint status = -1;
    EXPECT_DOUBLE_EQ(c.si, model.getValueSI(&status));
    EXPECT_EQ(UNITS_OK, status);
    ASSERT_TRUE(model.setValueSI(c.si));
    EXPECT_DOUBLE_EQ(c.value, model.getValue());
  }
  ParameterModel mm(unit("m", "m"));
  EXPECT_FALSE(mm.setValueSI(NAN));
}

}  // namespace
