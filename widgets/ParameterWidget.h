/********************************************************************************
*                                                                               *
*                         P a r a m e t e r   F i e l d                         *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* ParameterWidget shows one floating-point parameter with its unit field and   *
* caption beside it.                                                            *
********************************************************************************/
#ifndef MENSURO_WIDGETS_PARAMETERWIDGET_H
#define MENSURO_WIDGETS_PARAMETERWIDGET_H

#include "ParameterModel.h"
#include "UnitWidget.h"

class UnitSchemaSwitch;

/**
* A commit-on-Enter text field (see ModFX_EnterTextField) for one
* floating-point parameter in a unit.
*
* The constructor builds a row under the given parent: the parameter field
* itself, then a UnitWidget of 6 columns for the parameter's unit (tip text
* "Enter appropriate units."), then, when a caption is given (non-null, even
* if empty), an FXLabel with the caption. So the focus moves from the value
* to its unit field and from there past the caption, which takes no focus,
* to the next window that can take it.
*
*   new ParameterWidget(prefixBySymbol("m"),unitBySymbol("m"),"Length",row);
*
* builds a length row in millimetres of 20 columns, with the options
* TEXTFIELD_REAL|TEXTFIELD_NORMAL. TEXTFIELD_REAL no longer narrows what can
* be typed: the value field reads quantities (see below).
*
* A row of the pure number, new ParameterWidget(0,0,"Reynolds",form), reads
* plain numbers and expressions ("100", "1/3", "2*3", "50 %" is 0.5) and
* refuses texts with a unit, an angle's too; its unit field stays hidden, so
* it takes no room and no stop of the focus; limits and steps work in it,
* given in (0,0). Such a row may be an integer row (setInteger). Offered
* "%" or "ppm" (setOfferedCompounds) show its unit field, live: the row
* then converts between the pure number (the empty unit text, "1 — number"
* in the list) and them as any row converts, 0.5 being 50 %; setting the
* offered units back to none while the row is in the pure number hides the
* field again (in "%" it stays, listing the pure number, "%" and "ppm").
*
* A row of a plane angle (deg, rad, arcmin, arcs, grad) or a solid angle
* (sr) has a live unit field that converts among the units of its own kind
* of angle; it refuses the pure number's units ("%") as they refuse its.
*
* The value is a double in the row's current unit (getUnitSpec). It is shown
* right-justified with getPrecision() significant digits in printf's %g
* style; by default that is the number of columns minus 5, at least 1, so 20
* columns show 15 digits. A new field shows '0'. A value whose text would
* not fit the columns is shown with fewer digits, so that its sign and
* exponent are always in sight (in every field of at least 7 columns).
* setDecimals(n) shows n digits after the separator instead, where they fit
* the columns; the last of setPrecision and setDecimals decides. The
* arithmetic behind the row (the judgement of a commit, the steps, the text)
* is a ParameterModel, which getModel() shows.
*
* The decimal separator is the one of the user's numeric locale, as the
* environment gives it (LC_ALL, LC_NUMERIC, LANG): in a de_DE session the
* field reads "25,4" and "2,5 cm" and shows 25.4 as "25,4", and a text with
* '.' as the point is refused at the commit; elsewhere it reads '.' and
* refuses ','. No group separators are read. The unit texts keep '.'.
*
* What the user types: the value field takes every character while it is
* typed (up to ModFX_EnterTextField::MAX_TEXT_LENGTH) and judges the whole
* text when it is committed, with parseQuantity into the row's unit and the
* locale's separator: "12.5", "2 cm" in an inch row, "5 ft 6 in", "3/8 in",
* "(2 + 2/3) in", "-40 degC". A text that reads becomes the value; a plain
* number stays as typed ('1e3' stays while the value becomes 1000) in a row
* of significant digits, while a row of fixed decimals (setDecimals) shows
* its value as it does at start (0.12 typed with 3 decimals shows 0.120, the
* value staying the double typed); any other text is replaced by the value
* as the row shows it. A text that does
* not read is refused: one beep, value and unit bit for bit as they were,
* nothing told; after Tab, Return or keypad Enter the focus stays with the
* whole text selected, so that the user can mend it (Escape brings back the
* last value shown), and on the loss of the focus the field shows the last
* value again. Nothing half-typed ever becomes a number.
*
* The stored value keeps every digit: while the value field shows the text
* the row itself last showed, the value is the stored double, not the number
* read back from that text. So passing through the row (Tab, Shift+Tab,
* leaving it with the mouse) never changes the value, and a change of unit
* converts the stored double.
*
* Messages taken: FXSEL(SEL_COMMAND,ID_SETREALVALUE) and
* FXSEL(SEL_COMMAND,UnitWidget::ID_UNITS_CHANGED), each with a pointer to a
* double, set and show the value (ID_SETREALVALUE answers 0 and changes
* nothing for NaN and the infinities, and takes a value outside the limits
* to the nearest one). FXSEL(SEL_COMMAND,ID_GETREALVALUE) is answered with
* the value as described above (the stored value while the text typed does
* not read). ID_SETREALRANGE and ID_GETREALRANGE carry an FXdouble[2] of
* limits in the row's current unit.
*
* Messages to the target:
* - FXSEL(SEL_REPLACED,message), with a pointer to the new value (a double
*   in the row's unit as it now is), each time the value or the unit really
*   changes: a value commit with a different number, an accepted change of
*   unit (typed, or from code with notify), and setValue, setValueIn and
*   setUnitSpec with notify TRUE. Nothing is sent when nothing changed, and
*   one change is told once (Return then the focus loss it brings tell one
*   commit once). This is the message a program follows.
* - everything ModFX_EnterTextField sends, unchanged: FXSEL(SEL_COMMAND,
*   message) with the text (const FXchar*) after Tab, Return or keypad
*   Enter, also when nothing changed; FXTextField's own SEL_CHANGED while
*   the text is edited, SEL_KEYPRESS and so on.
* The row takes nothing from its target, so rows whose targets are other
* widgets, even each other, send no message in a loop.
*
* Limits (setRange, or ID_SETREALRANGE with an FXdouble[2] in the row's
* unit): a committed number outside them is refused as an unreadable text
* is (see onCmdCommit), or, with setRangeMode(RANGE_NEAREST), taken to the
* nearest limit, which is then shown and told once. From code (setValue,
* setValueIn, ID_SETREALVALUE) a value outside is always taken to the
* nearest limit, as FXRealSpinner does. The limits are kept in the unit they
* were given in, so a change of the row's unit neither moves them nor is
* ever refused for them. A number typed at a limit given in another unit is
* that limit, though its conversion rounds (100 degC is 211.99999999999994
* degF, and 212 typed there is taken as that limit).
*
* Stepping (setIncrement): with an increment, Up and Down change the value
* by one step, Page Up, Page Down, Ctrl+Up and Ctrl+Down by ten, and the
* mouse wheel by one a notch (ten with Ctrl) while the field has the focus
* (over an unfocused row the wheel goes on to the windows below, which may
* scroll); Alt+Up and Alt+Down do not step. Steps land on the increment's
* decimal grid, the doubles nearest k x d for whole k, where d is the
* decimal number of the increment's shortest text in the row's unit: from
* 0.09, ten steps of 0.01 up give exactly 0.19, and three of 0.1 up and
* three down from 0 give 0. A value off the grid goes to the next grid value
* in that direction (Down from 0.123 by 0.01 gives 0.12). A step starts from
* the stored double while the field shows its own text, else from the text
* typed (an unreadable one beeps and nothing happens), acts at once as a
* commit (the value shows, one SEL_REPLACED), stops at a limit, and beeps
* without a change when it cannot move the value (at a limit, or where the
* grid is finer than the doubles). A result row steps
* nowhere: the keys beep. Without an increment the keys do what
* FXTextField does with them.
*
* A result row: a value field that is not editable (TEXTFIELD_READONLY, or
* setEditable(FALSE)) shows its value on the window's base colour, as
* read-only text fields are drawn, and refuses edits with a beep, while Tab
* moves on without any commit (see ModFX_EnterTextField); it stays a stop of
* the focus, so that its value can be selected and copied, and its unit
* field stays live, so the user can read the result in another unit.
* Ctrl+Shift+C in any row copies its value with its unit ("12.7 mm").
*
* Options beside FXTextField's: PARAMETER_UNIT_NO_TAB (see
* setUnitFieldTabStop) and PARAMETER_CAPTION_BEFORE, which puts the caption
* before the value field (it is built after the unit field and then moved
* before the value when the row is created), for forms with their labels on the
* left.
*
* The row acts as one widget: enable(), disable(), show(), hide(), create(),
* detach() and destroy() reach the unit field and the caption too (a unit
* field that takes no units, the pure number's, stays disabled), so a row built under a
* parent that is already created needs create() on the row alone, and
* isEnabled() and shown() answer for the whole row.
*
* Ownership: the three windows are ordinary children of the parent; the
* parameter field deletes its unit field and caption in its destructor (a
* caption put before the field only while it is still among the parent's
* children: the parent deletes its children first to last), so deleting
* the parent (or the parameter field) destroys each exactly once.
* Do not delete the unit field or the caption yourself.
*
* A row attached to a UnitSchemaSwitch knows its switch (getSchemaSwitch)
* and detaches itself from it first thing in its destructor.
*/
class MENSURO_WIDGETS_API ParameterWidget : public ModFX_EnterTextField {
  FXDECLARE(ParameterWidget)
private:
  struct Private;
  Private *d;                   // the row's data, behind one pointer so that the class keeps its size
protected:
  /// @cond IMPLEMENTATION
  ParameterWidget();
  /// Show the value, in at most as many characters as the field has columns; the text then stands for it
  void showValue();
  /// Tell the target the new value with FXSEL(SEL_REPLACED,message)
  void notifyChange();
  /// Step count increments from what the field holds, on the grid, stopping at the limits; a beep when it cannot move
  void step(FX::FXint count);
  /// @endcond

  /// Judge an insertion: every character is taken while it is typed, the whole text at the commit
  FX::FXbool acceptsInsertion(const FX::FXString& resulting) override;
private:
  void showLastValue();
  FX::FXbool showsOwnText() const;
  long refuseCommit();
  FX::FXbool typedValue(FX::FXdouble& number) const;
  void takeTypedValue();
  void syncUnit();
  void build(const CompoundUnit& unit,const FX::FXchar* caption,FX::FXComposite* p,FX::FXint ncols,FX::FXuint opts);
  void copyWithUnit();
  // The switch the row is attached to: only UnitSchemaSwitch sets it, on
  // attach and detach, and the destructor detaches the row from it
  friend class UnitSchemaSwitch;
  void setSchemaSwitch(UnitSchemaSwitch* owner);
  ParameterWidget(const ParameterWidget&);
  ParameterWidget &operator=(const ParameterWidget&);
public:
  enum {
    ID_UNIT_FIELD=UnitWidget::ID_LAST,  ///< Message identifier of the unit field; handled by no map
    ID_LAST
    };

  /// Options of a row, among the bits FXTextField leaves free
  enum {
    PARAMETER_UNIT_NO_TAB=0x10000000,     ///< The unit field is no stop of Tab and Return (setUnitFieldTabStop)
    PARAMETER_CAPTION_BEFORE=0x20000000   ///< The caption stands before the value field, for label-left forms
    };

  /// What a committed number outside the limits does (setRangeMode)
  enum {
    RANGE_REFUSE=0,     ///< Refused as an unreadable text is: beep, nothing changes
    RANGE_NEAREST=1     ///< Taken to the nearest limit, shown and told
    };
public:

  /// @name Message handlers
  /// Called by the toolkit through the class's message map; a subclass may override the virtual ones.
  /// @{

  /// Commit request: take the number the sender's text holds
  long onCmdCommit(FX::FXObject*,FX::FXSelector,void*) override;

  /// Set and show the value; data is double*
  virtual long onCmdSetRealValue(FX::FXObject*,FX::FXSelector,void*);

  /// Answer the value: the stored double while the row's own text is shown, else the number typed
  virtual long onCmdGetRealValue(FX::FXObject*,FX::FXSelector,void*);

  /// Set the limits in the row's current unit; data is FXdouble[2] (lo,hi); 0 when refused
  virtual long onCmdSetRealRange(FX::FXObject*,FX::FXSelector,void*);

  /// Answer the limits in the row's current unit into FXdouble[2]; -inf and inf without limits
  virtual long onCmdGetRealRange(FX::FXObject*,FX::FXSelector,void*);

  /// Key press: Up, Down, Page Up and Page Down step when an increment is set; else the commit-on-Enter handling
  long onKeyPress(FX::FXObject*,FX::FXSelector,void*) override;

  /// Mouse wheel: one step a notch while the field has the focus and an increment is set
  virtual long onMouseWheel(FX::FXObject*,FX::FXSelector,void*);

  /// Paint: a value field that is not editable is drawn on the window's base colour
  virtual long onPaint(FX::FXObject*,FX::FXSelector,void*);

  /// Update: a field whose editability changed since it was drawn is drawn again
  virtual long onUpdate(FX::FXObject*,FX::FXSelector,void*);

  /// @}

public:

  /// Construct a parameter field in unit (prefix,unit) with an optional caption; the remaining arguments are FXTextField's
  ParameterWidget(FX::FXint prefix,FX::FXint unit,const FX::FXchar* caption,FX::FXComposite* p,FX::FXint ncols=20,FX::FXObject* tgt=nullptr,FX::FXSelector sel=0,FX::FXuint opts=FX::TEXTFIELD_REAL|FX::TEXTFIELD_NORMAL,FX::FXint x=0,FX::FXint y=0,FX::FXint w=0,FX::FXint h=0,FX::FXint pl=FX::DEFAULT_PAD,FX::FXint pr=FX::DEFAULT_PAD,FX::FXint pt=FX::DEFAULT_PAD,FX::FXint pb=FX::DEFAULT_PAD);

  /**
  * Construct a parameter field in a compound unit (m/s, m^3/h, kg/m^3; count
  * 0 for the pure number) with an optional caption; the remaining arguments
  * are FXTextField's. The value field reads quantities into that unit with
  * parseQuantityIn ("5 m/s" in a km/h row is 18), and a change of unit
  * converts with convertCompound.
  */
  ParameterWidget(const CompoundUnit& unit,const FX::FXchar* caption,FX::FXComposite* p,FX::FXint ncols=20,FX::FXObject* tgt=nullptr,FX::FXSelector sel=0,FX::FXuint opts=FX::TEXTFIELD_REAL|FX::TEXTFIELD_NORMAL,FX::FXint x=0,FX::FXint y=0,FX::FXint w=0,FX::FXint h=0,FX::FXint pl=FX::DEFAULT_PAD,FX::FXint pr=FX::DEFAULT_PAD,FX::FXint pt=FX::DEFAULT_PAD,FX::FXint pb=FX::DEFAULT_PAD);

  /// Return the row's unit: a simple unit is count 1, the pure number count 0
  CompoundUnit getUnit() const;

  /**
  * Change the row's unit to a compound of its dimension, converting the
  * value as a unit chosen in the unit field does (told with notify). FALSE,
  * with nothing changed, for a unit of another dimension, one not offered or
  * a conversion that fails; TRUE at once for the current unit. A text typed
  * and not committed is taken first, as setUnitSpec takes it.
  */
  FX::FXbool setUnit(const CompoundUnit& unit,FX::FXbool notify=FALSE);

  /// The value in a compound of the row's dimension; a refusal gives 0.0 and its UNITS_ code in status
  FX::FXdouble getValueIn(const CompoundUnit& unit,FX::FXint* status=nullptr) const;

  /// Set the value given in a compound of the row's dimension; FALSE, with nothing changed, when it does not convert
  FX::FXbool setValueIn(FX::FXdouble v,const CompoundUnit& unit,FX::FXbool notify=FALSE);

  /// Set the limits in a compound of the row's dimension, as setRange does with a prefixed unit
  FX::FXbool setRange(FX::FXdouble lo,FX::FXdouble hi,const CompoundUnit& unit);

  /// Get the limits in a compound of the row's dimension, as getRange does with a prefixed unit
  FX::FXbool getRange(FX::FXdouble& lo,FX::FXdouble& hi,const CompoundUnit& unit) const;

  /// Set the step in a compound of the row's dimension, as setIncrement does with a prefixed unit
  FX::FXbool setIncrement(FX::FXdouble step,const CompoundUnit& unit);

  /// Get the step in a compound of the row's dimension, as getIncrement does with a prefixed unit
  FX::FXbool getIncrement(FX::FXdouble& step,const CompoundUnit& unit) const;

  /**
  * Offer only these compounds of the row's dimension in the unit field (see
  * UnitWidget::setOfferedCompounds), as setOfferedUnits does with prefixed
  * units. (A second name rather than an overload, so that
  * setOfferedUnits(NULL,0) still compiles.)
  */
  FX::FXbool setOfferedCompounds(const CompoundUnit* units,FX::FXint count);

  /// Show the units in a style, UNITS_STYLE_ASCII (the default) or UNITS_STYLE_UTF8 ("m³/h", "°C"); FALSE for another
  FX::FXbool setUnitStyle(FX::FXint style);

  /// Return the style the units are shown in
  FX::FXint getUnitStyle() const;

  /**
  * Set and show the value, in the row's current unit, taken to the nearest
  * limit when it lies outside them; with notify, tell the target when it
  * changed. FALSE, with nothing changed, for NaN and the infinities.
  */
  FX::FXbool setValue(FX::FXdouble v,FX::FXbool notify=FALSE);

  /// Return the value in the row's current unit, with every digit
  FX::FXdouble getValue() const;

  /**
  * Return the value converted into the prefixed unit (prefix,unit) of the
  * same dimension, for example the SI unit. A refusal gives 0.0 and its
  * UNITS_ code in status, as convertQuantity does (UNITS_OUT_OF_RANGE for a
  * value that would overflow or be lost to zero); the row's own unit gives
  * the value itself.
  */
  FX::FXdouble getValueIn(FX::FXint prefix,FX::FXint unit,FX::FXint* status=nullptr) const;

  /**
  * Set the value given in the prefixed unit (prefix,unit) of the same
  * dimension; the row keeps its own unit and shows the value converted into
  * it. FALSE, with nothing changed, when the unit does not fit or the
  * conversion fails or loses the number (convertQuantity), and for NaN and
  * the infinities. A value outside the limits is taken to the nearest one.
  */
  FX::FXbool setValueIn(FX::FXdouble v,FX::FXint prefix,FX::FXint unit,FX::FXbool notify=FALSE);

  /// Return the row's prefixed unit; (0,0) for a compound and for the pure number (getUnit().count tells them apart)
  UnitSpec getUnitSpec() const;

  /**
  * Change the row's unit to (prefix,unit), converting the value exactly as a
  * unit typed into the unit field does, and show the new unit's symbols.
  * FALSE, with nothing changed, for an invalid pair, a unit of another
  * dimension or a conversion that fails. A text the user typed into the
  * value field and has not committed is taken first, as a commit would take
  * it (inside the limits, told with SEL_REPLACED when the value changes);
  * one that does not read or that the limits refuse leaves the stored value.
  */
  FX::FXbool setUnitSpec(FX::FXint prefix,FX::FXint unit,FX::FXbool notify=FALSE);

  /**
  * Set the limits lo and hi, given in the prefixed unit (prefix,unit) of the
  * row's dimension and kept in that unit. A current value outside them is
  * taken to the nearest limit (and not told). FALSE, with nothing changed,
  * for a unit that does not fit the row, for lo > hi, for NaN and for a low
  * limit of +inf or a high one of -inf (no finite value would be left); an
  * infinite limit leaves that side open.
  */
  FX::FXbool setRange(FX::FXdouble lo,FX::FXdouble hi,FX::FXint prefix,FX::FXint unit);

  /**
  * Get the limits converted into the prefixed unit (prefix,unit) of the
  * row's dimension. FALSE without limits (lo and hi then become -inf and
  * inf) and for a unit that does not fit (lo and hi stay as they were).
  */
  FX::FXbool getRange(FX::FXdouble& lo,FX::FXdouble& hi,FX::FXint prefix,FX::FXint unit) const;

  /// Remove the limits
  void clearRange();

  /// Return TRUE when the row has limits
  FX::FXbool hasRange() const;

  /// Choose what a committed number outside the limits does: RANGE_REFUSE (the default) or RANGE_NEAREST; FALSE, with nothing changed, for any other mode
  FX::FXbool setRangeMode(FX::FXuint mode);

  /// Return RANGE_REFUSE or RANGE_NEAREST
  FX::FXuint getRangeMode() const;

  /**
  * Set the step of the Up and Down keys, the Page keys (ten steps) and the
  * mouse wheel, given in the prefixed unit (prefix,unit) of the row's
  * dimension as a difference (1 degC is a step of 1.8 degF); 0 removes it.
  * FALSE, with nothing changed, for a unit that does not fit, a negative
  * step, NaN or an infinite one, and for a step too small to move the
  * larger finite limit (in magnitude; without limits, the current value).
  * On an integer row a step is whole, one below 1 being 1.
  */
  FX::FXbool setIncrement(FX::FXdouble step,FX::FXint prefix,FX::FXint unit);

  /// Get the step in the prefixed unit (prefix,unit); FALSE without one (step becomes 0) or for a unit that does not fit
  FX::FXbool getIncrement(FX::FXdouble& step,FX::FXint prefix,FX::FXint unit) const;

  /**
  * Offer only these units in the unit field (see
  * UnitWidget::setOfferedUnits): its list shows exactly them, in this order,
  * and a typed unit or setUnitSpec outside them is refused. NULL or 0 offers
  * every unit again. FALSE, with nothing changed, when one is no unit of the
  * row's dimension, for a negative count and for NULL with a positive count.
  * The row's own unit stays its unit when it is not among them, and
  * setUnitSpec of it is accepted.
  */
  FX::FXbool setOfferedUnits(const UnitSpec* units,FX::FXint count);

  /// Create the row: the value field, its unit field and caption
  void create() override;

  /// Detach the row from the display
  void detach() override;

  /// Destroy the row's windows on the display
  void destroy() override;

  /// Enable the row (a unit field that takes no units stays disabled)
  void enable() override;

  /// Disable the row
  void disable() override;

  /// Show the row
  void show() override;

  /// Hide the row
  void hide() override;

  /**
  * Show digits significant digits in printf's %g style: 1 to 17 sets them,
  * 0 or less goes back to the number of columns minus 5; FALSE, with nothing
  * changed, above 17. The last of setPrecision and setDecimals decides how
  * the value shows.
  */
  FX::FXbool setPrecision(FX::FXint digits);

  /// Return the number of significant digits shown, at most; fewer when the value would not fit the columns
  FX::FXint getPrecision() const;

  /**
  * Show n digits after the decimal separator, 0 to 17 (-0.001 with 2 shows
  * as -0.00); a value whose text would not fit the columns so shows with
  * significant digits as getPrecision() says. FALSE, with nothing changed,
  * outside 0 to 17. The last of setPrecision and setDecimals decides; the
  * stored value never changes by how it is shown.
  */
  FX::FXbool setDecimals(FX::FXint n);

  /// Return the digits shown after the separator, or -1 when significant digits are shown
  FX::FXint getDecimals() const;

  /**
  * Whole numbers only, on a row of the pure number (FALSE on a row with a
  * unit): a committed number that is not whole is refused in RANGE_REFUSE
  * mode and taken to the nearest whole number (halves away from zero) in
  * RANGE_NEAREST mode; values from code are taken to the nearest whole
  * number; a step is whole (one below 1 is 1); the value shows without
  * decimals.
  */
  FX::FXbool setInteger(FX::FXbool whole);

  /// Return TRUE on an integer row
  FX::FXbool isInteger() const;

  /// Return the value in the coherent SI unit of the row's dimension (kg*m^2/s^2 for a row in kWh); status gets a UNITS_ code
  FX::FXdouble getValueSI(FX::FXint* status=nullptr) const;

  /// Set the value given in the coherent SI unit of the row's dimension; FALSE, with nothing changed, when it does not convert
  FX::FXbool setValueSI(FX::FXdouble v,FX::FXbool notify=FALSE);

  /// Return the row's arithmetic: its value, limits, increment and text
  const ParameterModel& getModel() const;

  /// Return the decimal separator the field takes and shows: the one of the user's numeric locale, '.' or ','
  FX::FXchar getDecimalSeparator() const;

  /// Return the unit field
  UnitWidget* getUnitField() const;

  /**
  * Make the unit field a stop of keyboard traversal (the default) or not
  * (ModFX_EnterTextField::setTraversalStop): without the stop, Tab and
  * Return in the value field go on to the next window that takes the focus
  * (in a form of rows, the next row's value) and Shift+Tab from there comes
  * back to the value; the unit field still takes a click, and Alt+Down or F4
  * in the value field opens its list. The option PARAMETER_UNIT_NO_TAB
  * builds a row without the stop.
  */
  void setUnitFieldTabStop(FX::FXbool stop);

  /// Return TRUE when the unit field is a stop of Tab and Return traversal
  FX::FXbool isUnitFieldTabStop() const;

  /**
  * Put the value with its unit on the clipboard as one text ("12.7 mm"),
  * as Ctrl+Shift+C in the value field does; pasted into a row of the same
  * dimension and committed, it converts into that row's unit.
  */
  void copyValueWithUnit();

  /// Return the caption label, or NULL when built without a caption
  FX::FXLabel* getCaptionLabel() const;

  /// Return the UnitSchemaSwitch the row is attached to, or NULL
  UnitSchemaSwitch* getSchemaSwitch() const;

  /// Destructor; detaches the row from its UnitSchemaSwitch, deletes the unit field and the caption
  ~ParameterWidget() override;
  };

#endif
