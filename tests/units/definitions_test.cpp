// SPDX-License-Identifier: MIT
// Every factor of the catalogue against its definition: the text that
// unitDefinition gives for a row is evaluated exactly, in GMP's rationals
// (pi as a rational of 60 digits), and the row's factor must be the double
// nearest that value, ties to even; an offset unit's offset likewise. An
// alias's definition must be exactly the value of the factors it stands for,
// each by its unit's definition.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "units/units.h"

namespace {

// pi to 60 significant digits: its distance from pi (below 1e-59) cannot
// move a double's rounding of any definition here.
const mpq_class PI("314159265358979323846264338327950288419716939937510582097494/"
                   "100000000000000000000000000000000000000000000000000000000000");

mpq_class powerOfTen(long n) {
  mpz_class ten = 1;
  for (long i = 0; i < (n < 0 ? -n : n); ++i) ten *= 10;
  return n < 0 ? mpq_class(mpz_class(1), ten) : mpq_class(ten);
}

// A definition's expression read by recursive descent: decimal numbers
// with an optional exponent, pi, + - * /, ^ with a whole exponent,
// parentheses. ok is false once any of it does not read.
struct Expression {
  const char* p;
  bool ok = true;

  void skip() {
    while (*p == ' ') ++p;
  }
  mpq_class number() {
    mpz_class digits = 0;
    long scale = 0;
    bool any = false;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p, any = true) digits = digits * 10 + (*p - '0');
    if (*p == '.')
      for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p, any = true) {
        digits = digits * 10 + (*p - '0');
        --scale;
      }
    if (!any) ok = false;
    if (*p == 'e' || *p == 'E') {
      ++p;
      const bool negative = *p == '-';
      if (*p == '-' || *p == '+') ++p;
      long e = 0;
      if (!std::isdigit(static_cast<unsigned char>(*p))) ok = false;
      for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) e = e * 10 + (*p - '0');
      scale += negative ? -e : e;
    }
    return mpq_class(digits) * powerOfTen(scale);
  }
  mpq_class primary() {
    skip();
    if (*p == '(') {
      ++p;
      mpq_class v = sum();
      skip();
      if (*p != ')') ok = false;
      else ++p;
      return v;
    }
    if (*p == '-') {
      ++p;
      return -primary();
    }
    if (std::strncmp(p, "pi", 2) == 0) {
      p += 2;
      return PI;
    }
    return number();
  }
  mpq_class power() {
    mpq_class base = primary();
    skip();
    if (*p != '^') return base;
    ++p;
    const bool negative = *p == '-';
    if (negative) ++p;
    long n = 0;
    if (!std::isdigit(static_cast<unsigned char>(*p))) ok = false;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) n = n * 10 + (*p - '0');
    mpq_class v = 1;
    for (long i = 0; i < n; ++i) v *= base;
    return negative ? mpq_class(1 / v) : v;
  }
  mpq_class product() {
    mpq_class v = power();
    for (skip(); *p == '*' || *p == '/'; skip()) {
      const char op = *p++;
      const mpq_class rhs = power();
      if (op == '*') v *= rhs;
      else if (rhs == 0) ok = false;
      else v /= rhs;
    }
    return v;
  }
  mpq_class sum() {
    mpq_class v = product();
    for (skip(); *p == '+' || *p == '-'; skip()) {
      const char op = *p++;
      const mpq_class rhs = product();
      v = op == '+' ? mpq_class(v + rhs) : mpq_class(v - rhs);
    }
    return v;
  }
};

// The value of an expression of the whole of text, false where any of it does not read.
bool evaluate(const std::string& text, mpq_class* value) {
  Expression e{text.c_str()};
  *value = e.sum();
  e.skip();
  return e.ok && *e.p == '\0';
}

// A definition split into its factor's expression and its offset's ("" for none).
void split(const std::string& definition, std::string* factor, std::string* offset) {
  const std::string mark = " (offset ";
  const std::size_t at = definition.find(mark);
  *factor = definition.substr(0, at);
  *offset = "0";
  if (at != std::string::npos && definition.back() == ')')
    *offset = definition.substr(at + mark.size(), definition.size() - at - mark.size() - 1);
  else if (at != std::string::npos)
    *offset = "?";
}

// Whether d is the double nearest x, ties going to the one with an even last bit.
bool isNearestDouble(double d, const mpq_class& x) {
  if (!std::isfinite(d)) return false;
  const mpq_class here(d);
  const mpq_class distance = abs(mpq_class(x - here));
  for (const double neighbour : {std::nextafter(d, HUGE_VAL), std::nextafter(d, -HUGE_VAL)}) {
    const mpq_class other = abs(mpq_class(x - mpq_class(neighbour)));
    if (other < distance) return false;
    if (other == distance) {
      uint64_t bits;
      std::memcpy(&bits, &d, sizeof bits);
      if ((bits & 1) != 0) return false;
    }
  }
  return true;
}

// The exact value a unit stands for in coherent SI, by its definition.
bool unitValue(int32_t unit, mpq_class* value) {
  const char* definition = unitDefinition(unit);
  if (definition == nullptr) return false;
  std::string factor, offset;
  split(definition, &factor, &offset);
  return evaluate(factor, value);
}

TEST(Definitions, EveryFactorIsTheDoubleNearestItsDefinition) {
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const UnitRecord& row = unitTable[unit];
    SCOPED_TRACE(row.symbol);
    const char* definition = unitDefinition(unit);
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(unitDefinitionSource(unit), nullptr);
    EXPECT_STRNE(unitDefinitionSource(unit), "");
    std::string factorText, offsetText;
    split(definition, &factorText, &offsetText);
    mpq_class factor, offset;
    ASSERT_TRUE(evaluate(factorText, &factor)) << "the definition does not read: " << definition;
    ASSERT_TRUE(evaluate(offsetText, &offset)) << "the offset does not read: " << definition;
    EXPECT_TRUE(isNearestDouble(row.factor, factor))
        << row.factor << " is not the double nearest " << definition << ", "
        << std::hexfloat << factor.get_d() << " (" << std::defaultfloat << factor.get_d() << ")";
    EXPECT_TRUE(isNearestDouble(row.offset, offset)) << row.offset << " against " << definition;
  }
}

// An alias stands for exactly its definition: the product of its factors'
// definitions, prefixes as their powers of ten.
TEST(Definitions, EveryAliasIsExactlyItsDefinition) {
  for (int32_t alias = 1; alias < ALIAS_COUNT; ++alias) {
    const UnitAlias& row = aliasTable[alias];
    SCOPED_TRACE(row.symbol);
    const char* definition = aliasDefinition(alias);
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(aliasDefinitionSource(alias), nullptr);
    EXPECT_STRNE(aliasDefinitionSource(alias), "");
    mpq_class expected;
    ASSERT_TRUE(evaluate(definition, &expected)) << definition;
    mpq_class value = 1;
    for (int32_t i = 0; i < row.count; ++i) {
      const UnitFactor& f = row.factors[i];
      mpq_class base;
      if (f.unit == 0) {
        base = 1 / mpq_class(row.number);
      } else {
        ASSERT_TRUE(unitValue(f.unit, &base));
        base *= powerOfTen(std::lround(std::log10(prefixTable[f.prefix].factor)));
      }
      const int32_t n = f.exponent < 0 ? -f.exponent : f.exponent;
      mpq_class power = 1;
      for (int32_t k = 0; k < n; ++k) power *= base;
      value *= f.exponent < 0 && f.unit != 0 ? mpq_class(1 / power) : power;
    }
    EXPECT_EQ(value, expected) << definition << " against " << value.get_d();
  }
}

// The texts exist for the rows and no other index.
TEST(Definitions, NoneOutsideTheRows) {
  for (const int32_t index : {0, -1, UNIT_COUNT, unitCount(), 1 << 30}) {
    EXPECT_EQ(unitDefinition(index), nullptr) << index;
    EXPECT_EQ(unitDefinitionSource(index), nullptr) << index;
  }
  for (const int32_t index : {0, -1, ALIAS_COUNT, aliasCount()}) {
    EXPECT_EQ(aliasDefinition(index), nullptr) << index;
    EXPECT_EQ(aliasDefinitionSource(index), nullptr) << index;
  }
}

// The evaluation itself, on definitions whose values are known: a reading
// that took 0.3048^2 for 0.3048*2 or pi for 3.14 would pass rows it must
// fail.
TEST(Definitions, TheEvaluationIsExact) {
  struct Case {
    const char* text;
    const char* value;  // a rational in GMP's notation
  } cases[] = {
      {"0.3048^2", "145161/1562500"},
      {"1200/3937", "1200/3937"},
      {"0.45359237*9.80665/0.0254^2", "45359237*980665/(100000*64516)"},
      {"1.602176634e-19", "1602176634/10000000000000000000000000000"},
      {"2^-3", "1/8"},
      {"(1 + 2) * 3 - 4", "5"},
      {"-2 + 5", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    mpq_class got;
    ASSERT_TRUE(evaluate(c.text, &got));
    Expression e{c.value};
    EXPECT_EQ(got, e.sum());
  }
  mpq_class pi;
  ASSERT_TRUE(evaluate("pi", &pi));
  EXPECT_TRUE(isNearestDouble(M_PI, pi));
  EXPECT_FALSE(isNearestDouble(std::nextafter(M_PI, 4.0), pi));
  for (const char* wrong : {"", "1 +", "0.3048^", "pi/", "(1", "1e", "2 m"}) {
    mpq_class v;
    EXPECT_FALSE(evaluate(wrong, &v)) << wrong;
  }
  // Ties go to the even double: 1 + 2^-53 lies halfway between 1 and the
  // next double, whose last bit is odd.
  mpq_class half = mpq_class(1) + mpq_class(1, mpz_class(1) << 53);
  EXPECT_TRUE(isNearestDouble(1.0, half));
  EXPECT_FALSE(isNearestDouble(std::nextafter(1.0, 2.0), half));
}

}  // namespace
