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
* A commit-on-Enter text field (see ModFX_EnterTextField) that shows a unit:
* a prefixed unit, for example "mm" or "psi", or a compound, "m^3/h",
* "kg/m^3", "W/(m*K)", "kWh".
*
* When the user commits a text (Tab, Return, keypad Enter or leaving the
* field), the field reads it as a unit of the same dimension as its current
* one, as parseCompound reads it with the current unit required: "m3/h",
* "m^3/h" and "m³/h" alike, and a simple text as parseUnits reads it. It
* then asks its
* target for the current value with FXSEL(SEL_COMMAND,ID_GETREALVALUE) and a
* pointer to a double (left at 0.0 when the target does not answer),
* converts that value into the new unit with convertCompound (between two
* simple units exactly convertQuantity), adopts the new unit and sends the
* target FXSEL(SEL_COMMAND,ID_UNITS_CHANGED) with a pointer to the converted
* double; while the target handles it, getUnit() and getUnitSpec() already
* answer the new unit. On success a text of the unit's symbols stays as
* typed (spaces around them included); a unit typed by its name or an SI
* symbol ("inch", "°C") is then shown by its symbols ("in", "degC").
*
* Passing through the field changes nothing: a commit whose text is still the
* field's own text for its unit (its symbols, or "milliInch" where the
* prefix and symbol would spell another unit's symbol), or whose unit is the
* current one, is accepted without asking, converting or telling the target
* anything, and the text stays as it is.
*
* A text that is no unit of the current dimension, or a conversion that
* fails, is refused: the field shows its current unit again and sounds the
* application's beep; the target is not told anything, and an empty text is
* refused the same way. The conversion fails when the unit system refuses it
* and when it would lose the number (an infinite result, a nonzero value
* lost to zero or a subnormal).
*
* A pair that is no valid prefixed unit, or a compound the unit system
* refuses, is replaced by no unit at all, the pure number. Plane angles
* (deg, rad, arcmin, arcs, grad) and solid angles (sr) are dimensions like
* any other: such a field converts among the units of its own kind of
* angle, and neither takes a unit of the other kind nor one of the number.
*
* The number's dimension (isDimensionless: the pure number, "%", "ppm") is
* a dimension too, in which the pure number is a unit of its own (count 0),
* shown as the empty text; an empty text or "1" committed there is the pure
* number. A field in the pure number without offered units takes no units:
* it stays empty and disabled (takesUnits() is FALSE) and refuses every
* change of unit. Offered units ("%", "ppm"; setOfferedCompounds) make it
* live: it is enabled (call disable() after them to keep it disabled;
* taking the offered units away in the pure number disables it again),
* converts between the
* pure number and them (0.5 is 50 %) and lists the pure number first, as
* "1 — number", then the offered units. In that dimension the pure number
* is always offered, listed first where the offered units leave it out, so
* that a value changed to % can always come back. A field built in "%"
* takes units without offered ones: its list is the pure number, "%" and
* "ppm".
*
* The field's quantity (quantityOf of the unit it is built with, or
* setQuantity) chooses what its list offers: see UnitList. After
* setUnitRules(kind,schema) the field also lists the units that the rules
* of the built-in unit systems and of schema give a row of that kind in the
* field's unit (findRowRule: the unit it would show in each system), where
* they are units of the field's quantity (never kJ for a torque); a
* UnitSchemaSwitch does this for the unit field of each row attached to it,
* with the row's kind and the switch's current schema, and undoes it when
* the row is detached.
* setOfferedUnits() narrows the field to a list of units of its dimension:
* its unit list shows
* exactly those, in the given order, and a typed unit (or convertTo) outside
* them is refused as a unit of another dimension is. Where they leave out
* the current unit, the field keeps it, first in its list and accepted,
* until its unit changes.
*
* setUnitStyle(UNITS_STYLE_UTF8) shows the units as people write them, in
* the field and its list: "°C", "m³/h", "µm", "Ω", "W/(m·K)". Either style's
* text reads back. The field is as wide as its constructor's columns, and
* wider where the longest unit text its list offers needs it.
*
* Aligned forms: the created fields that take units and share a parent are
* as wide as the widest of them, and so are those of a width group
* (setWidthGroup): a group joins the fields of every parent one of its
* fields is in. The group is any object, used as a key and never called; a
* UnitSchemaSwitch puts the unit fields of its rows in its own group, and
* takes a detached row's field out of it.
*
* Without a target the field asks nobody, converts 0.0, still adopts the new
* unit and sends nothing.
*
* The unit list: Alt+Down or F4 in an enabled field, or a click of the right
* mouse button on it, opens a popup list of the units the field accepts (see
* UnitList), with the current unit selected. While it is open the field
* hands it every key press. Choosing a line (Return or a click) changes to
* exactly that unit through convertTo(), as an accepted typed unit does, and
* the field then shows the unit's symbols; a refused conversion shows the
* current unit again and beeps. Escape or a click outside closes the list
* and changes nothing. The keyboard focus stays in the field all along, so
* opening and closing the list commits nothing. A disabled field never opens
* a list. The popup is built when it first opens; the field owns and deletes
* it (its parent is the root window, so the field's own parent gains no
* child).
*
* Like every FOX window, the field belongs to its parent composite; a
* ParameterWidget deletes the unit field it built itself.
*/
class MENSURO_WIDGETS_API UnitWidget : public ModFX_EnterTextField {
  FXDECLARE(UnitWidget)
private:
  struct Internals;
  Internals *data;              // Everything the field keeps; see UnitWidget.cpp
protected:
  UnitWidget();
private:
  UnitWidget(const UnitWidget&);
  UnitWidget &operator=(const UnitWidget&);
  void build(const CompoundUnit& unit);
  FX::FXbool holdsUnit(const CompoundUnit& unit) const;
  void setLive(FX::FXbool live);
  void link();
  FX::FXint getOwnWidth();
  void unitsChanged();
public:
  enum {
    ID_UNITS_CHANGED=ModFX_EnterTextField::ID_LAST,     ///< Sent to the target; data is double* in the new unit
    ID_UNIT_LIST,                                       ///< The unit list tells of a chosen line; data is UnitSpec*, the list's getChosenUnit() the unit
    ID_LAST
    };
public:

  /// @name Message handlers
  /// Called by the toolkit through the class's message map; a subclass may override the virtual ones.
  /// @{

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

  /// @}

public:

  /// Construct a unit field for the prefixed unit (prefix,unit); the remaining arguments are FXTextField's
  UnitWidget(FX::FXint prefix,FX::FXint unit,FX::FXComposite* p,FX::FXint ncols=6,FX::FXObject* tgt=nullptr,FX::FXSelector sel=0,FX::FXuint opts=FX::TEXTFIELD_NORMAL,FX::FXint x=0,FX::FXint y=0,FX::FXint w=0,FX::FXint h=0,FX::FXint pl=FX::DEFAULT_PAD,FX::FXint pr=FX::DEFAULT_PAD,FX::FXint pt=FX::DEFAULT_PAD,FX::FXint pb=FX::DEFAULT_PAD);

  /// Construct a unit field for a compound unit ("m^3/h"); the remaining arguments are FXTextField's
  UnitWidget(const CompoundUnit& unit,FX::FXComposite* p,FX::FXint ncols=6,FX::FXObject* tgt=nullptr,FX::FXSelector sel=0,FX::FXuint opts=FX::TEXTFIELD_NORMAL,FX::FXint x=0,FX::FXint y=0,FX::FXint w=0,FX::FXint h=0,FX::FXint pl=FX::DEFAULT_PAD,FX::FXint pr=FX::DEFAULT_PAD,FX::FXint pt=FX::DEFAULT_PAD,FX::FXint pb=FX::DEFAULT_PAD);

  /// Return the current prefixed unit; (0,0) for a compound and for the pure number (getUnit().count tells them apart)
  UnitSpec getUnitSpec() const;

  /// Return the current unit; a simple unit is count 1, the pure number count 0
  CompoundUnit getUnit() const;

  /**
  * Change to unit: with notify as a chosen unit does (convertTo: the
  * target's value is converted and the target hears ID_UNITS_CHANGED);
  * without, only the field's unit changes, nobody is asked or told. The
  * field then shows the unit. FALSE, with nothing changed, for a unit the
  * unit system refuses, of another dimension, not offered, or in a field
  * that takes no units (takesUnits), and with notify for a conversion that
  * fails; TRUE at once for the current unit.
  */
  FX::FXbool setUnit(const CompoundUnit& unit,FX::FXbool notify=FALSE);

  /// Return true when the field's dimension is the pure number's (the number, %, ppm); a plane or solid angle is not
  bool isDimensionless() const;

  /// Return TRUE when the field takes units: FALSE only for a field in the pure number without offered units (as built, or when they were last set), which stays empty and disabled
  FX::FXbool takesUnits() const;

  /**
  * Change to the prefixed unit next as an accepted typed unit does: ask the
  * target for its value, convert it, adopt next and send the target
  * ID_UNITS_CHANGED with the converted value. The text is left alone (see
  * showUnit). Returns FALSE, with nothing asked, changed or sent, when next
  * is no valid pair, is not offered (setOfferedUnits), the field takes no
  * units or the conversion fails; TRUE without doing anything
  * when next is the current unit.
  */
  FX::FXbool convertTo(UnitSpec next);

  /// The same for a compound unit of the field's dimension
  FX::FXbool convertToUnit(const CompoundUnit& next);

  /// Show the symbols of the current unit ("mm"), in the field's style
  void showUnit();

  /**
  * Offer only count prefixed units, in this order: the unit list shows
  * exactly them, and a typed unit or convertTo() outside them is refused.
  * NULL with a count of 0, or a count of 0, offers every unit again. FALSE,
  * with nothing changed, for a negative count, NULL with a positive count,
  * or a unit that is no valid pair of the field's dimension (angles told
  * apart, as recognition tells them). The current unit, where they leave it
  * out, stays offered and first in the list until the unit changes. In the
  * number's dimension the pure number is offered as well (see above);
  * offered units make a field in the pure number take units, and clearing
  * them makes it take none again.
  */
  FX::FXbool setOfferedUnits(const UnitSpec* units,FX::FXint count);

  /// The same with compound units of the field's dimension (slots 0 to 8); in the number's dimension compoundOf(0,0), the pure number, may be among them
  FX::FXbool setOfferedCompounds(const CompoundUnit* units,FX::FXint count);

  /// Return the number of units offered; 0 when every unit is
  FX::FXint getNumOfferedUnits() const;

  /// Return the units offered, or NULL when every unit is; a compound among them is (0,0) here
  const UnitSpec* getOfferedUnits() const;

  /// Return the units offered as compounds, or NULL when every unit is
  const CompoundUnit* getOfferedCompounds() const;

  /// Return TRUE when the prefixed unit is offered: always without a list of offered units
  FX::FXbool isOffered(UnitSpec unit) const;

  /// Return TRUE when the unit is offered: always without a list, and for the current unit kept beside one
  FX::FXbool isOfferedUnit(const CompoundUnit& unit) const;

  /// Set the quantity whose units the list offers (a quantityTable row of the field's dimension, or QUANTITY_NONE); FALSE for another
  FX::FXbool setQuantity(FX::FXint quantity);

  /// Return the quantity whose units the list offers
  FX::FXint getQuantity() const;

  /**
  * List, beside the quantity's units, the unit each built-in unit system's
  * rule and schema's rule give a row of kind (UNIT_KIND_ANY, a predefined
  * kind or a program's own) in the field's current unit, as findRowRule
  * finds it; schema may be NULL for the built-in systems alone, and must
  * outlive the field or the next call. A negative kind, the default, lists
  * no rule's unit. A change of kind measures the field's width again; a
  * change of schema alone is read when the list next opens and when the
  * field next measures its width (after a change of unit), as a switch
  * that puts its rows into schema's units wants it.
  */
  void setUnitRules(FX::FXint kind=-1,const UnitSchema* schema=nullptr);

  /// Return the kind whose rules' units the list shows, or -1 for none
  FX::FXint getRuleKind() const;

  /// Return the schema whose rule's unit the list shows beside the built-in systems', or NULL
  const UnitSchema* getRuleSchema() const;

  /// Put the field in a width group: the created fields of the group, and those of every parent one of them is in, share one width; NULL, the default, leaves the field its parent's group alone
  void setWidthGroup(FX::FXObject* group=nullptr);

  /// Return the field's width group, or NULL
  FX::FXObject* getWidthGroup() const;

  /// Show units in a style, UNITS_STYLE_ASCII (the default) or UNITS_STYLE_UTF8, in the field and its list; FALSE for another
  FX::FXbool setUnitStyle(FX::FXint style);

  /// Return the style units are shown in
  FX::FXint getUnitStyle() const;

  /// Return the width of the constructor's columns, or of the longest unit text the list offers where that is wider, or the width of the widest field of the field's group (see above)
  FX::FXint getDefaultWidth() override;

  /// Create the field on the display; from then on it counts in its group's width
  void create() override;

  /// Change the number of columns, as FXTextField does; the field's group measures its width again
  void setNumColumns(FX::FXint cols);

  /// Change the font, as FXTextField does; the field's group measures its width again
  void setFont(FX::FXFont* fnt);

  /// Open the unit list below the field; nothing happens when the field is disabled
  void showUnitList();

  /// Return the unit list, or NULL before it first opened
  UnitList* getUnitList() const;

  /// Destructor
  ~UnitWidget() override;
  };

#endif
