/********************************************************************************
*                                                                               *
*                         P a r a m e t e r   M o d e l                         *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* ParameterModel is the arithmetic of one parameter row, without any window:   *
* its value and unit, the judgement of a committed number, the steps on the    *
* grid and the text fitted to the columns.                                      *
********************************************************************************/
#ifndef MENSURO_WIDGETS_PARAMETERMODEL_H
#define MENSURO_WIDGETS_PARAMETERMODEL_H

#include <fx.h>

#include "Export.h"
#include "../units/units.h"

/**
* The arithmetic of one parameter row (see ParameterWidget), as a plain
* class that creates no window and needs no display, so that a program can
* also use it on its own (a batch run of a form) and tests need no X server.
*
* The model holds a value, a double in its unit (a CompoundUnit; count 0 is
* the pure number), with:
* - Limits, given in any unit of the row's dimension and kept in that unit;
*   a number compared with a limit given in another unit is that limit when
*   it differs from the converted limit by no more than the rounding of that
*   conversion (100 degC is 211.99999999999994 degF, and 212 degF is taken at
*   that limit). setRange(a,a) fixes the value.
* - A range mode: RANGE_REFUSE refuses a committed number beyond the limits,
*   RANGE_NEAREST takes it to the nearest limit.
* - The integer rule (pure-number rows only): a committed number that is not
*   whole is refused in RANGE_REFUSE mode and taken to the nearest whole
*   number (halves away from zero) in RANGE_NEAREST mode; values set from
*   code are always taken to the nearest whole number.
* - An increment, given as a difference in any unit of the dimension. Steps
*   land on its grid: the doubles nearest k x d for whole k, where d is the
*   decimal number of the increment's shortest text in the row's unit (0.01
*   for a step of 0.01) and k x d is computed in exact decimal arithmetic.
*   From a grid value a step goes to the next grid value, from a value off
*   the grid to the next one in that direction; steps stop at the limits.
* - The text of a value in a number of columns: getPrecision() significant
*   digits in printf's %g style (by default the columns less 5, at least 1),
*   or, after setDecimals(), that many digits after the separator; a text
*   that would not fit the columns falls back to fewer significant digits,
*   keeping the sign and the exponent in sight. The last of setPrecision and
*   setDecimals decides. An integer row shows no decimals. The decimal
*   separator is the one given ('.' or ',').
*
* Values from code (setValue) are taken inside the limits; NaN and the
* infinities are refused. The model is copyable. Its layout is no part of
* the libraries' interface promise beyond one SONAME: a ParameterWidget keeps
* its model behind its private pointer.
*/
class MENSURO_WIDGETS_API ParameterModel {
public:

  /// What a committed number outside the limits does
  enum {
    RANGE_REFUSE=0,     ///< Refused: nothing changes
    RANGE_NEAREST=1     ///< Taken to the nearest limit
    };

  /// The verdict on a committed number or text (checkCommittedValue, checkCommittedText)
  enum {
    JUDGE_TAKEN=0,          ///< Taken, possibly moved to a limit or a whole number
    JUDGE_UNREADABLE=1,     ///< The text does not read as a quantity of the row's dimension
    JUDGE_NOT_FINITE=2,     ///< NaN or an infinity
    JUDGE_BEYOND_LIMITS=3,  ///< Beyond the limits in RANGE_REFUSE mode
    JUDGE_NOT_WHOLE=4       ///< Not a whole number on an integer row in RANGE_REFUSE mode
    };

  /// The most digits setPrecision and setDecimals take
  enum { DIGITS_LIMIT=17 };

private:
  CompoundUnit unit;            // the row's unit
  FX::FXdouble value;           // the value in unit
  FX::FXbool   limited;         // the row has limits
  FX::FXdouble lowLimit;        // lower limit, in limitUnit
  FX::FXdouble highLimit;       // upper limit, in limitUnit
  CompoundUnit limitUnit;       // the unit the limits were given in
  FX::FXuint   rangeMode;       // RANGE_REFUSE or RANGE_NEAREST
  FX::FXbool   integer;         // whole numbers only
  FX::FXdouble increment;       // one step, in incrementUnit; 0 for none
  CompoundUnit incrementUnit;   // the unit the increment was given in
  FX::FXint    columns;         // the columns the text must fit
  FX::FXint    precision;       // significant digits shown
  FX::FXint    decimals;        // digits after the separator, or -1 for significant digits
  FX::FXbool   precisionSet;    // precision was set, not derived from the columns
  FX::FXchar   separator;       // '.' or ','
private:
  FX::FXdouble limitInRow(FX::FXdouble limit) const;
  FX::FXdouble differenceInto(FX::FXdouble v,const CompoundUnit& from,const CompoundUnit& to) const;
  // The names the inline fitsRow and fit of earlier releases call; they
  // forward to isCompatibleUnit and constrainValue
  FX::FXbool fitsDimension(const CompoundUnit& other) const;
  FX::FXdouble fitted(FX::FXdouble v) const;
  FX::FXbool withinSlack(FX::FXdouble number,FX::FXdouble limit,FX::FXdouble converted) const;
public:

  /// A model in unit, shown in columns, with the decimal separator ('.' or ',')
  ParameterModel(const CompoundUnit& unit=compoundOf(0,0),FX::FXint columns=20,FX::FXchar separator='.');

  /// Return the row's unit
  const CompoundUnit& getUnit() const { return unit; }

  /// TRUE for the pure number (a unit of count 0)
  FX::FXbool isPureNumber() const { return unit.count==0; }

  /// TRUE when other is a valid compound of the row's dimension (angles told apart), one setUnit, setRange and setIncrement take
  FX::FXbool isCompatibleUnit(const CompoundUnit& other) const;

  /// Deprecated: the old name of isCompatibleUnit, kept for programs built against earlier 1.x/2.x releases
  FX::FXbool fitsRow(const CompoundUnit& other) const { return isCompatibleUnit(other); }

  /**
  * Change the unit to next, converting the value with convertCompound; the
  * limits and the increment stay in the units they were given in. FALSE,
  * with nothing changed, for a unit of another dimension or a conversion
  * that fails. An integer row stays one only in the pure number.
  */
  FX::FXbool setUnit(const CompoundUnit& next);

  /**
  * Set the unit to next and the value to v, a value already in next (a
  * unit field converts it so): nothing is converted and v is kept as it
  * is, limits aside. The limits and the increment stay in the units they
  * were given in; an integer row stays one only in the pure number.
  */
  void setUnitAndValue(const CompoundUnit& next,FX::FXdouble v);

  /// Deprecated: the old name of setUnitAndValue, kept for programs built against earlier 1.x/2.x releases
  void adoptUnit(const CompoundUnit& next,FX::FXdouble v);

  /// Return the value in the row's unit
  FX::FXdouble getValue() const { return value; }

  /// Set the value, taken inside the limits (and to a whole number on an integer row); FALSE for NaN and the infinities
  FX::FXbool setValue(FX::FXdouble v);

  /// Return v as setValue would take it: whole on an integer row, then inside the limits
  FX::FXdouble constrainValue(FX::FXdouble v) const;

  /// Deprecated: the old name of constrainValue, kept for programs built against earlier 1.x/2.x releases
  FX::FXdouble fit(FX::FXdouble v) const { return constrainValue(v); }

  /**
  * Read text as a quantity in the row's unit with the model's separator.
  * Returns a UNITS_ code; number gets the value, plain TRUE when the text is
  * a plain number alone ("1e3", not "1000 mm" or "1/3").
  */
  FX::FXint read(const FX::FXchar* text,FX::FXdouble& number,FX::FXbool& plain) const;

  /**
  * Check a number the user committed against the range mode, the limits
  * and the integer rule: returns a JUDGE_ verdict, JUDGE_TAKEN with the
  * number the row would hold in taken (possibly moved to a limit or a
  * whole number), else why it is refused, with taken left alone.
  */
  FX::FXint checkCommittedValue(FX::FXdouble number,FX::FXdouble& taken) const;

  /**
  * Check a text the user committed: read it (read()), then check its
  * number as checkCommittedValue does; JUDGE_UNREADABLE for a text that
  * does not read. asTyped is TRUE when the text may stay as typed (a plain
  * number taken unchanged).
  */
  FX::FXint checkCommittedText(const FX::FXchar* text,FX::FXdouble& taken,FX::FXbool& asTyped) const;

  /// Deprecated: the old name of checkCommittedValue, kept for programs built against earlier 1.x/2.x releases
  FX::FXint judge(FX::FXdouble number,FX::FXdouble& taken) const;

  /// Deprecated: the old name of checkCommittedText, kept for programs built against earlier 1.x/2.x releases
  FX::FXint judgeText(const FX::FXchar* text,FX::FXdouble& taken,FX::FXbool& asTyped) const;

  /**
  * Set the limits lo and hi in unit from of the row's dimension. FALSE, with
  * nothing changed, for another dimension, lo > hi, NaN, a low limit of +inf
  * or a high one of -inf. The value is taken inside them.
  */
  FX::FXbool setRange(FX::FXdouble lo,FX::FXdouble hi,const CompoundUnit& from);

  /// The limits in unit to; FALSE without limits (-inf and inf) or for another dimension (unchanged)
  FX::FXbool getRange(FX::FXdouble& lo,FX::FXdouble& hi,const CompoundUnit& to) const;

  /// The limits in the row's unit; -inf and inf where there are none
  void limits(FX::FXdouble& lo,FX::FXdouble& hi) const;

  /// Remove the limits
  void clearRange();

  /// TRUE when there are limits
  FX::FXbool hasRange() const { return limited; }

  /// Choose RANGE_REFUSE or RANGE_NEAREST; FALSE, with nothing changed, for any other mode
  FX::FXbool setRangeMode(FX::FXuint mode);

  /// Return RANGE_REFUSE or RANGE_NEAREST
  FX::FXuint getRangeMode() const { return rangeMode; }

  /// Whole numbers only; FALSE, with nothing changed, on a row with a unit
  FX::FXbool setInteger(FX::FXbool whole);

  /// TRUE on an integer row
  FX::FXbool isInteger() const { return integer; }

  /**
  * Set the increment, a difference in unit from of the row's dimension; 0
  * removes it. FALSE, with nothing changed, for another dimension, a
  * negative step, NaN, an infinity, or a step that would not move the
  * larger finite limit in magnitude (without limits, the current value).
  */
  FX::FXbool setIncrement(FX::FXdouble step,const CompoundUnit& from);

  /// The increment in unit to; FALSE without one (step 0) or for another dimension (unchanged)
  FX::FXbool getIncrement(FX::FXdouble& step,const CompoundUnit& to) const;

  /// The increment in the row's unit, whole on an integer row; 0 without one
  FX::FXdouble rowIncrement() const;

  /// TRUE when there is an increment
  FX::FXbool hasIncrement() const { return increment!=0.0; }

  /**
  * The value count steps from base on the grid, stopping at the limits.
  * FALSE when there is no increment or the value cannot move (at a limit
  * in that direction, or a grid too fine for the doubles there).
  */
  FX::FXbool stepFrom(FX::FXdouble base,FX::FXint count,FX::FXdouble& next) const;

  /// Step the stored value count steps; FALSE, with nothing changed, when it cannot move
  FX::FXbool step(FX::FXint count);

  /// Set the columns the text must fit; a precision not set follows them
  void setColumns(FX::FXint ncols);

  /// Show digits significant digits: 1 to 17 sets, 0 or less restores the default, more than 17 is FALSE
  FX::FXbool setPrecision(FX::FXint digits);

  /// Return the significant digits shown (at most)
  FX::FXint getPrecision() const { return precision; }

  /// Show n digits after the separator, 0 to 17; FALSE, with nothing changed, otherwise
  FX::FXbool setDecimals(FX::FXint n);

  /// Return the digits after the separator, or -1 when significant digits are shown
  FX::FXint getDecimals() const { return decimals; }

  /// Return the decimal separator
  FX::FXchar getSeparator() const { return separator; }

  /// The text of v as the row shows it, fitted to the columns
  FX::FXString format(FX::FXdouble v) const;

  /// The text of the value
  FX::FXString text() const { return format(value); }

  /// The value in the coherent SI unit of the dimension; status gets a UNITS_ code
  FX::FXdouble getValueSI(FX::FXint* status=nullptr) const;

  /// Set the value given in the coherent SI unit of the dimension; FALSE when it does not convert
  FX::FXbool setValueSI(FX::FXdouble v);

  /// The compound of base units of the dimension of unit (kg for mass; the pure number when dimensionless but for angles)
  static CompoundUnit coherentUnit(const CompoundUnit& unit);
  };

#endif
