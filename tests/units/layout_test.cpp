// SPDX-License-Identifier: MIT
// The interface a program compiled against units.h relies on, held to fixed
// numbers: the public structs' sizes and field offsets, the dimension slots,
// the formatting sizes and the status codes never change while the library
// is libmensuro-units.so.1. A change here is an incompatible one: it asks
// for a new SONAME, not for new numbers in this file. Links the shared
// library, as a program does.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "units/units.h"

namespace {

struct Field {
  const char* name;
  std::size_t offset;
  std::size_t expected;
};

void expectLayout(const char* type, std::size_t size, std::size_t expectedSize,
                  std::initializer_list<Field> fields) {
  EXPECT_EQ(size, expectedSize) << "sizeof " << type;
  for (const Field& f : fields) EXPECT_EQ(f.offset, f.expected) << type << "::" << f.name;
}

#define FIELD(T, f, n) Field{#f, offsetof(T, f), n}

TEST(LayoutTest, PublicStructsKeepTheirSizesAndOffsets) {
  expectLayout("UnitRecord", sizeof(UnitRecord), 248,
               {FIELD(UnitRecord, id, 0), FIELD(UnitRecord, symbol, 4), FIELD(UnitRecord, longName, 28),
                FIELD(UnitRecord, siExpression, 148), FIELD(UnitRecord, factor, 192),
                FIELD(UnitRecord, offset, 200), FIELD(UnitRecord, dimensions, 208)});
  expectLayout("PrefixRecord", sizeof(PrefixRecord), 152,
               {FIELD(PrefixRecord, id, 0), FIELD(PrefixRecord, symbol, 4), FIELD(PrefixRecord, longName, 20),
                FIELD(PrefixRecord, factor, 144)});
  expectLayout("UnitSpec", sizeof(UnitSpec), 8, {FIELD(UnitSpec, prefix, 0), FIELD(UnitSpec, unit, 4)});
  expectLayout("UnitSpelling", sizeof(UnitSpelling), 12, {FIELD(UnitSpelling, unit, 0), FIELD(UnitSpelling, text, 4)});
  expectLayout("PrefixName", sizeof(PrefixName), 12, {FIELD(PrefixName, prefix, 0), FIELD(PrefixName, name, 4)});
  expectLayout("UnitFactor", sizeof(UnitFactor), 12,
               {FIELD(UnitFactor, prefix, 0), FIELD(UnitFactor, unit, 4), FIELD(UnitFactor, exponent, 8)});
  expectLayout("CompoundUnit", sizeof(CompoundUnit), 96,
               {FIELD(CompoundUnit, count, 0), FIELD(CompoundUnit, factors, 4), FIELD(CompoundUnit, number, 80),
                FIELD(CompoundUnit, alias, 88), FIELD(CompoundUnit, flags, 92)});
  expectLayout("UnitAlias", sizeof(UnitAlias), 64,
               {FIELD(UnitAlias, id, 0), FIELD(UnitAlias, symbol, 4), FIELD(UnitAlias, prefixable, 12),
                FIELD(UnitAlias, count, 16), FIELD(UnitAlias, factors, 20), FIELD(UnitAlias, number, 56)});
  expectLayout("UnitDisplayName", sizeof(UnitDisplayName), 36,
               {FIELD(UnitDisplayName, unit, 0), FIELD(UnitDisplayName, name, 4)});
  expectLayout("PrefixDisplayName", sizeof(PrefixDisplayName), 12,
               {FIELD(PrefixDisplayName, prefix, 0), FIELD(PrefixDisplayName, name, 4)});
  expectLayout("QuantityRecord", sizeof(QuantityRecord), 80,
               {FIELD(QuantityRecord, id, 0), FIELD(QuantityRecord, name, 4), FIELD(QuantityRecord, catalogue, 36),
                FIELD(QuantityRecord, dimensions, 40)});
  expectLayout("CommonCompound", sizeof(CommonCompound), 152,
               {FIELD(CommonCompound, id, 0), FIELD(CommonCompound, quantity, 4), FIELD(CommonCompound, unit, 8),
                FIELD(CommonCompound, name, 104)});
  // The rule: dimension after kind, the compound on its 8-byte boundary,
  // the struct padded after decimals. The schema: 64 rules after the name
  // and count, again on an 8-byte boundary.
  expectLayout("UnitSchemaRule", sizeof(UnitSchemaRule), 160,
               {FIELD(UnitSchemaRule, kind, 0), FIELD(UnitSchemaRule, dimension, 4), FIELD(UnitSchemaRule, unit, 48),
                FIELD(UnitSchemaRule, step, 144), FIELD(UnitSchemaRule, decimals, 152)});
  expectLayout("UnitSchema", sizeof(UnitSchema), 10312,
               {FIELD(UnitSchema, name, 0), FIELD(UnitSchema, count, 64), FIELD(UnitSchema, rules, 72)});
  // A row's state: the compound on its 8-byte boundary after the value.
  expectLayout("UnitRowState", sizeof(UnitRowState), 120,
               {FIELD(UnitRowState, value, 0), FIELD(UnitRowState, unit, 8), FIELD(UnitRowState, step, 104),
                FIELD(UnitRowState, decimals, 112), FIELD(UnitRowState, precision, 116)});
  expectLayout("QuantityDiagnosis", sizeof(QuantityDiagnosis), 12,
               {FIELD(QuantityDiagnosis, problem, 0), FIELD(QuantityDiagnosis, position, 4),
                FIELD(QuantityDiagnosis, length, 8)});
  EXPECT_EQ(sizeof(DimensionVector), 40u);
}

#undef FIELD

TEST(LayoutTest, SizesSlotsAndCodesKeepTheirNumbers) {
  EXPECT_EQ(UNITS_SHORT_FORM_SIZE, 9);
  EXPECT_EQ(UNITS_LONG_FORM_SIZE, 27);
  EXPECT_EQ(DIMENSION_SLOTS, 10);
  const int32_t slots[] = {DIMENSION_LENGTH, DIMENSION_MASS, DIMENSION_TIME, DIMENSION_CURRENT,
                           DIMENSION_TEMPERATURE, DIMENSION_AMOUNT, DIMENSION_LUMINOUS_INTENSITY,
                           DIMENSION_PLANE_ANGLE, DIMENSION_SOLID_ANGLE, DIMENSION_RESERVED};
  for (int32_t i = 0; i < DIMENSION_SLOTS; ++i) EXPECT_EQ(slots[i], i);
  const int32_t codes[] = {UNITS_OK, UNITS_NO_MATCH, UNITS_INCOMPATIBLE, UNITS_BAD_PREFIX,
                           UNITS_BAD_UNIT_INDEX, UNITS_BAD_PREFIX_INDEX, UNITS_NOT_A_QUANTITY,
                           UNITS_OUT_OF_RANGE, UNITS_OFFSET_IN_COMPOUND, UNITS_AMBIGUOUS, UNITS_NOT_A_UNIT};
  for (int32_t i = 0; i < static_cast<int32_t>(sizeof codes / sizeof codes[0]); ++i) EXPECT_EQ(codes[i], i);
}

// Each named slot is the one its base unit's row counts in, and no other.
TEST(LayoutTest, EachSlotNameCountsItsBaseUnit) {
  const struct {
    DimensionSlot slot;
    const char* symbol;
  } bases[] = {
    {DIMENSION_LENGTH, "m"},      {DIMENSION_MASS, "g"},      {DIMENSION_TIME, "s"},
    {DIMENSION_CURRENT, "A"},     {DIMENSION_TEMPERATURE, "degK"}, {DIMENSION_AMOUNT, "mol"},
    {DIMENSION_LUMINOUS_INTENSITY, "cd"}, {DIMENSION_PLANE_ANGLE, "rad"}, {DIMENSION_SOLID_ANGLE, "sr"},
  };
  for (const auto& base : bases) {
    const int32_t unit = unitBySymbol(base.symbol);
    ASSERT_NE(unit, 0) << base.symbol;
    for (int32_t slot = 0; slot < DIMENSION_SLOTS; ++slot)
      EXPECT_EQ(unitTable[unit].dimensions[slot], slot == base.slot ? 1 : 0) << base.symbol << " slot " << slot;
  }
}

// The library's own counts: at least the rows this header knows, and the
// rows this program sees are the library's (their ids are their indices up
// to the last row both know).
TEST(LayoutTest, CountsComeFromTheLibrary) {
  EXPECT_GE(unitCount(), UNIT_COUNT);
  EXPECT_GE(prefixCount(), PREFIX_COUNT);
  EXPECT_GE(aliasCount(), ALIAS_COUNT);
  EXPECT_EQ(sizeof unitTable / sizeof unitTable[0], static_cast<std::size_t>(UNIT_COUNT));
  EXPECT_EQ(sizeof prefixTable / sizeof prefixTable[0], static_cast<std::size_t>(PREFIX_COUNT));
  EXPECT_EQ(unitTable[UNIT_COUNT - 1].id, UNIT_COUNT - 1);
  EXPECT_EQ(prefixTable[PREFIX_COUNT - 1].id, PREFIX_COUNT - 1);
  EXPECT_EQ(aliasTable[ALIAS_COUNT - 1].id, ALIAS_COUNT - 1);
  EXPECT_EQ(unitDisplayNameTable[UNIT_COUNT - 1].unit, UNIT_COUNT - 1);
  EXPECT_EQ(prefixDisplayNameTable[PREFIX_COUNT - 1].prefix, PREFIX_COUNT - 1);
  // The library checks indices against its own count, not this header's.
  EXPECT_TRUE(isValidUnit(unitCount() - 1, false));
  EXPECT_FALSE(isValidUnit(unitCount(), false));
  EXPECT_TRUE(isValidPrefix(prefixCount() - 1, false));
  EXPECT_FALSE(isValidPrefix(prefixCount(), false));
}

}  // namespace
