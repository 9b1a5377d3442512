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

#include "UnitWidget.h"

/**
* A commit-on-Enter text field (see ModFX_EnterTextField) for one
* floating-point parameter in a unit.
*
* The constructor builds a row under the given parent: the parameter field
* itself, then a UnitWidget of 6 columns for the parameter's unit (tip text
* "Enter appropriate units."), then, when a caption is given (non-null, even
* if empty), an FXLabel with the caption. So the focus moves from the value
* to its unit field and from there to the caption.
*
*   new ParameterWidget(prefixBySymbol("m"),unitBySymbol("m"),"Length",row);
*
* builds a length row in millimetres of 20 columns, with the options
* TEXTFIELD_REAL|TEXTFIELD_NORMAL.
*
* The value is a double in the row's current unit (getUnitSpec). It is shown
* right-justified with getPrecision() significant digits in printf's %g
* style; by default that is the number of columns minus 5, at least 1, so 20
* columns show 15 digits. A new field shows '0'. A value whose text would
* not fit the columns is shown with fewer digits, so that its sign and
* exponent are always in sight (in every field of at least 7 columns).
*
* The decimal separator is the one of the user's numeric locale, as the
* environment gives it (LC_ALL, LC_NUMERIC, LANG): in a de_DE session a
* TEXTFIELD_REAL field takes "25,4" and shows 25.4 as "25,4", and refuses
* '.'; elsewhere it takes '.' and refuses ',', as FXTextField does. The
* unit system and every unit text keep '.'.
*
* The stored value keeps every digit: while the value field shows the text
* the row itself last showed, the value is the stored double, not the number
* read back from that text. So passing through the row (Tab, Shift+Tab,
* leaving it with the mouse) never changes the value, and a change of unit
* converts the stored double. Once the user edits the text, a commit takes
* the number typed; the text is not rewritten ('1e3' stays while the value
* becomes 1000).
*
* Messages taken: FXSEL(SEL_COMMAND,ID_SETREALVALUE) and
* FXSEL(SEL_COMMAND,UnitWidget::ID_UNITS_CHANGED), each with a pointer to a
* double, set and show the value. FXSEL(SEL_COMMAND,ID_GETREALVALUE) is
* answered with the value as described above.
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
* Ownership: the three windows are ordinary children of the parent; the
* parameter field deletes its unit field and caption in its destructor, so
* deleting the parent (or the parameter field) destroys each exactly once.
* Do not delete the unit field or the caption yourself. A row built under a
* parent that is already created needs create() on getUnitField() and
* getCaptionLabel() as well as on the parameter field.
*/
class MENSURO_WIDGETS_API ParameterWidget : public ModFX_EnterTextField {
  FXDECLARE(ParameterWidget)
protected:
  UnitWidget *unitField;        ///< Unit field built beside the value; owned
  FX::FXLabel    *captionLabel;     ///< Caption built after the unit field; owned; may be NULL
  FX::FXchar      valueFormat[80];  ///< printf format of the value text
  FX::FXdouble    value;            ///< Value last set or committed
  FX::FXString    shownText;        ///< Text the row last showed for value
  FX::FXbool      valueShown;       ///< The text the row showed stands for value
  FX::FXint       precision;        ///< Significant digits shown
  FX::FXbool      quiet;            ///< A unit change from code without notification is under way
  FX::FXchar      separator;        ///< Decimal separator of the user's numeric locale, '.' or ','
protected:
  ParameterWidget();

  /// Show the value, in at most as many characters as the field has columns; the text then stands for it
  void showValue();

  /// Make the format of the value text for digits significant digits, 1 to 17
  void setPrecisionFormat(FX::FXint digits);

  /// Tell the target the new value with FXSEL(SEL_REPLACED,message)
  void notifyChange();

  /// Return TRUE for the row's own unit, which needs no conversion
  FX::FXbool isOwnUnit(FX::FXint prefix,FX::FXint unit) const;

  /// Judge an insertion: a real number with the locale's decimal separator
  FX::FXbool acceptsInsertion(const FX::FXString& resulting) override;
private:
  ParameterWidget(const ParameterWidget&);
  ParameterWidget &operator=(const ParameterWidget&);
public:
  enum {
    ID_UNIT_FIELD=UnitWidget::ID_LAST,  ///< Message identifier of the unit field; handled by no map
    ID_LAST
    };
public:

  /// Commit request: take the number the sender's text holds
  long onCmdCommit(FX::FXObject*,FX::FXSelector,void*) override;

  /// Set and show the value; data is double*
  virtual long onCmdSetRealValue(FX::FXObject*,FX::FXSelector,void*);

  /// Answer the value: the stored double while the row's own text is shown, else the number typed
  virtual long onCmdGetRealValue(FX::FXObject*,FX::FXSelector,void*);

public:

  /// Construct a parameter field in unit (prefix,unit) with an optional caption; the remaining arguments are FXTextField's
  ParameterWidget(FX::FXint prefix,FX::FXint unit,const FX::FXchar* caption,FX::FXComposite* p,FX::FXint ncols=20,FX::FXObject* tgt=nullptr,FX::FXSelector sel=0,FX::FXuint opts=FX::TEXTFIELD_REAL|FX::TEXTFIELD_NORMAL,FX::FXint x=0,FX::FXint y=0,FX::FXint w=0,FX::FXint h=0,FX::FXint pl=FX::DEFAULT_PAD,FX::FXint pr=FX::DEFAULT_PAD,FX::FXint pt=FX::DEFAULT_PAD,FX::FXint pb=FX::DEFAULT_PAD);

  /// Set and show the value, in the row's current unit; with notify, tell the target when it changed
  void setValue(FX::FXdouble v,FX::FXbool notify=FALSE);

  /// Return the value in the row's current unit, with every digit
  FX::FXdouble getValue() const { return value; }

  /**
  * Return the value converted into the prefixed unit (prefix,unit) of the
  * same dimension, for example the SI unit. A refusal gives 0.0 and its
  * UNITS_ code in status, as convertUnits does; the row's own unit gives the
  * value itself.
  */
  FX::FXdouble getValueIn(FX::FXint prefix,FX::FXint unit,FX::FXint* status=nullptr) const;

  /**
  * Set the value given in the prefixed unit (prefix,unit) of the same
  * dimension; the row keeps its own unit and shows the value converted into
  * it. FALSE, with nothing changed, when the unit does not fit or the
  * conversion fails (see UnitWidget::keepsNumber).
  */
  FX::FXbool setValueIn(FX::FXdouble v,FX::FXint prefix,FX::FXint unit,FX::FXbool notify=FALSE);

  /// Return the row's prefixed unit
  UnitSpec getUnitSpec() const;

  /**
  * Change the row's unit to (prefix,unit), converting the value exactly as a
  * unit typed into the unit field does, and show the new unit's symbols.
  * FALSE, with nothing changed, for an invalid pair, a unit of another
  * dimension or a conversion that fails.
  */
  FX::FXbool setUnitSpec(FX::FXint prefix,FX::FXint unit,FX::FXbool notify=FALSE);

  /// Show digits significant digits (1 to 17); 0 or less goes back to the number of columns minus 5
  void setPrecision(FX::FXint digits);

  /// Return the number of significant digits shown, at most; fewer when the value would not fit the columns
  FX::FXint getPrecision() const { return precision; }

  /// Return the decimal separator the field takes and shows: the one of the user's numeric locale, '.' or ','
  FX::FXchar getDecimalSeparator() const { return separator; }

  /// Return the unit field
  UnitWidget* getUnitField() const { return unitField; }

  /// Return the caption label, or NULL when built without a caption
  FX::FXLabel* getCaptionLabel() const { return captionLabel; }

  /// Destructor; deletes the unit field and the caption
  ~ParameterWidget() override;
  };

#endif
