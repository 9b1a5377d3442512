/********************************************************************************
*                                                                               *
*                              U n i t   F i e l d                              *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* UnitWidget shows a prefixed unit by its symbols ("mm") and converts its       *
* target's value when the user commits another unit of the same dimension.      *
********************************************************************************/
#ifndef MENSURO_WIDGETS_UNITWIDGET_H
#define MENSURO_WIDGETS_UNITWIDGET_H

#include "../units/units.h"
#include "ModFX_EnterTextField.h"

class UnitList;

/**
* A commit-on-Enter text field (see ModFX_EnterTextField) that shows a
* prefixed unit, for example "mm" or "psi".
*
* When the user commits a text (Tab, Return, keypad Enter or leaving the
* field), the field recognises it as a unit of the same dimension as its
* current one. It then asks its target for the current value with
* FXSEL(SEL_COMMAND,ID_GETREALVALUE) and a pointer to a double (left at 0.0
* when the target does not answer), converts that value into the new unit,
* adopts the new unit and sends the target FXSEL(SEL_COMMAND,ID_UNITS_CHANGED)
* with a pointer to the converted double. On success a text of the unit's
* symbols stays as typed (spaces around them included); a unit typed by its
* name or an SI symbol ("inch", "°C") is then shown by its symbols ("in",
* "degC").
*
* Passing through the field changes nothing: a commit whose text is still the
* field's own text for its unit (formatUnits' symbols, so "nmi" for the
* nautical mile, which typed would read as nano-mile), or whose recognised
* unit is the current one, is accepted without asking, converting or telling
* the target anything, and the text stays as it is.
*
* A text that is no unit of the current dimension, or a conversion that
* fails, is refused: the field shows its current unit again and sounds the
* application's beep; the target is not told anything, and an empty text is
* refused the same way. Units are read as parseUnits reads them, which also
* takes the catalogue's long names ("inch", "metres") and the SI symbols
* ("K", "°C") where no symbol of the dimension matches. The conversion is
* convertQuantity's: it fails when the unit system refuses it and when it
* would lose the number (an infinite result, a nonzero value lost to zero or
* a subnormal).
*
* A pair that is no valid prefixed unit is replaced by no unit at all. A
* field whose unit is dimensionless (no unit, or a plane or solid angle)
* stays empty and disabled for its whole life.
*
* setOfferedUnits() narrows the field to a list of prefixed units of its
* dimension: its unit list shows exactly those, in the given order, and a
* typed unit (or convertTo) outside them is refused as a unit of another
* dimension is. The field's unit stays what it is when it is not among them.
*
* Without a target the field asks nobody, converts 0.0, still adopts the new
* unit and sends nothing.
*
* The unit list: Alt+Down or F4 in an enabled field, or a click of the right
* mouse button on it, opens a popup list of the units the field accepts (see
* UnitList), with the current unit selected. While it is open the field
* hands it every key press. Choosing a line (Return or a click) changes to
* exactly that prefixed unit through convertTo(), as an accepted typed unit
* does, and the field then shows the unit's symbols; a refused conversion
* shows the current unit again and beeps. Escape or a click outside closes
* the list and changes nothing. The keyboard focus stays in the field all
* along, so opening and closing the list commits nothing. A disabled field
* never opens a list. The popup is built when it first opens; the field
* owns and deletes it (its parent is the root window, so the field's own
* parent gains no child).
*
* Like every FOX window, the field belongs to its parent composite; a
* ParameterWidget deletes the unit field it built itself.
*/
class MENSURO_WIDGETS_API UnitWidget : public ModFX_EnterTextField {
  FXDECLARE(UnitWidget)
protected:
  UnitSpec spec;                ///< Current prefixed unit
  FX::FXchar   unitText[40];        ///< Short form of spec
  FX::FXString workText;            ///< Carries unitText into setText
  bool     dimensionless;       ///< Unit of spec is dimensionless, as built
  UnitList    *unitList;            ///< Popup list of the units; built when first opened, owned
  UnitSpec    *offered;             ///< Units offered, in order; NULL offers every unit
  FX::FXint    offeredCount;        ///< Number of units offered
protected:
  UnitWidget();
private:
  UnitWidget(const UnitWidget&);
  UnitWidget &operator=(const UnitWidget&);
public:
  enum {
    ID_UNITS_CHANGED=ModFX_EnterTextField::ID_LAST,     ///< Sent to the target; data is double* in the new unit
    ID_UNIT_LIST,                                       ///< The unit list tells of a chosen line; data is UnitSpec*
    ID_LAST
    };
public:

  /// Commit request: recognise the FXString that data points to as the new unit
  long onCmdCommit(FX::FXObject*,FX::FXSelector,void*) override;

  /// Key press: to the open unit list; Alt+Down and F4 open it; else the commit-on-Enter handling
  long onKeyPress(FX::FXObject*,FX::FXSelector,void*) override;

  /// Right button pressed: takes the focus
  virtual long onRightBtnPress(FX::FXObject*,FX::FXSelector,void*);

  /// Right button released: opens the unit list
  virtual long onRightBtnRelease(FX::FXObject*,FX::FXSelector,void*);

  /// A line of the unit list was chosen; data is UnitSpec*
  virtual long onCmdUnitList(FX::FXObject*,FX::FXSelector,void*);

public:

  /// Construct a unit field for the prefixed unit (prefix,unit); the remaining arguments are FXTextField's
  UnitWidget(FX::FXint prefix,FX::FXint unit,FX::FXComposite* p,FX::FXint ncols=6,FX::FXObject* tgt=nullptr,FX::FXSelector sel=0,FX::FXuint opts=FX::TEXTFIELD_NORMAL,FX::FXint x=0,FX::FXint y=0,FX::FXint w=0,FX::FXint h=0,FX::FXint pl=FX::DEFAULT_PAD,FX::FXint pr=FX::DEFAULT_PAD,FX::FXint pt=FX::DEFAULT_PAD,FX::FXint pb=FX::DEFAULT_PAD);

  /// Return the current prefixed unit
  UnitSpec getUnitSpec() const { return spec; }

  /// Return true when the unit, as built, is dimensionless
  bool isDimensionless() const { return dimensionless; }

  /**
  * Change to the prefixed unit next as an accepted typed unit does: ask the
  * target for its value, convert it, adopt next and send the target
  * ID_UNITS_CHANGED with the converted value. The text is left alone (see
  * showUnit). Returns FALSE, with nothing asked, changed or sent, when next
  * is no valid pair, is not offered (setOfferedUnits) or the conversion
  * fails; TRUE without doing anything
  * when next is the current unit.
  */
  FX::FXbool convertTo(UnitSpec next);

  /// Show the symbols of the current unit ("mm")
  void showUnit();

  /**
  * Offer only count prefixed units, in this order: the unit list shows
  * exactly them, and a typed unit or convertTo() outside them is refused.
  * NULL or a count of 0 offers every unit again. FALSE, with nothing
  * changed, when one is no valid pair of the field's dimension (angles told
  * apart, as recognition tells them) or the field is dimensionless.
  */
  FX::FXbool setOfferedUnits(const UnitSpec* units,FX::FXint count);

  /// Return the number of units offered; 0 when every unit is
  FX::FXint getNumOfferedUnits() const { return offeredCount; }

  /// Return the units offered, or NULL when every unit is
  const UnitSpec* getOfferedUnits() const { return offered; }

  /// Return TRUE when the prefixed unit is offered: always without a list of offered units
  FX::FXbool isOffered(UnitSpec unit) const;

  /// Open the unit list below the field; nothing happens when the field is disabled
  void showUnitList();

  /// Return the unit list, or NULL before it first opened
  UnitList* getUnitList() const { return unitList; }

  /// Destructor
  ~UnitWidget() override;
  };

#endif
