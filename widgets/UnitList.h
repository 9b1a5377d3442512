/********************************************************************************
*                                                                               *
*                              U n i t   L i s t                                *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* UnitList is the popup list of the units a unit field accepts, from which the  *
* user picks one with the keyboard or the mouse.                                *
********************************************************************************/
#ifndef MENSURO_WIDGETS_UNITLIST_H
#define MENSURO_WIDGETS_UNITLIST_H

#include <fx.h>

#include "Export.h"

#include "../units/units.h"

/**
* A popup holding an FXList of the units of one quantity, one line each as
* the unit's text, em dash and display name ("in — inch", "km — kilometer",
* "m/s — meter per second"; see formatUnitName).
*
* Which units: first the common compounds of the quantity (commonCompoundTable,
* in its order: a velocity lists m/s, km/h, ft/min, ft/s, mph, knot; a
* dynamic viscosity Pa·s, mPa·s, cP, P, lb/(ft·s)), then the units that
* unit systems' rules give the row (suggested units, see collectUnits: a
* row attached to a UnitSchemaSwitch lists what each system would show it
* in), then, where the quantity is one the catalogue's units measure (a
* torque is not: it lists N·m and lbf·ft, no joule or kWh), every catalogue
* unit of the dimension, with
* angles told apart as recognition tells them, in catalogue order, each
* followed by the prefixes it is used with: km, cm, dm, mm, um, nm after
* "m — meter"; GPa, MPa, kPa, hPa after the pascal; mL, cL, dL, hL after
* the liter; GW, MW, kW, mW after the watt; cP after the poise; kcal and
* keV; a coherent SI unit without a row of its own takes G, M, k, m, u, n;
* no list offers hW, cW, hJ, cJ or daN. The lines are the same whatever the
* current unit among them. Each unit is one line: a catalogue line that is
* the same unit as a line before it (sameUnitValue: kph and km/h, l and L,
* kl and m³, mils and mil, micron and um, mho and S) is left out, though its
* text still reads in the field; the rows of the common compounds are all
* listed (cP beside mPa·s, cSt beside mm²/s), and so are the units of
* another quantity (the hertz beside the becquerel, the sievert beside the
* gray). A current unit that no line is
* (a typed "kpsi") is listed too, right after its unit, or after the
* compounds for a compound, so that it is always a line.
*
* Plane angles (deg, rad, arcmin, arcs, grad) and solid angles (sr) list
* the catalogue's units of their own kind; the radian comes with milli and
* micro only (mrad, urad), the steradian with none. The number's dimension lists
* the pure number, as the line "1 — number", then "%" and "ppm"; a current
* unit of the pure number lists nothing without offered units. Offered units
* in that dimension list the pure number first where they leave it out.
*
* Unit texts (unitText) are formatUnits' symbols for a simple unit in the
* ASCII style (the default), and formatCompound's otherwise ("m^3/h",
* "W/(m*degK)", "kWh"); setUnitStyle(UNITS_STYLE_UTF8) draws "°C", "m³/h",
* "µm", "Ω" and "W/(m·K)".
*
* setUnits() fills the list and makes the current unit its current and
* selected line. popup() shows it, scrolls the current line into view and
* takes the pointer. The popup does not take the keyboard: its owner hands
* it the key presses (SEL_KEYPRESS) while it is shown. Up, Down, Page Up,
* Page Down, Home and End move, typed characters jump to the line that
* starts with them (type-ahead, as FXList's: from the current line on, the
* characters typed within the application's typing speed taken together),
* Return, keypad Enter or a click on a line chooses it; Escape or a click
* outside closes the popup and tells nobody anything. Type-ahead also
* matches a line's unit as the ASCII style writes it, so that in the UTF-8
* style "u" finds "µm", "deg" the "°C" and "°F" lines (and kelvin, "K",
* written degK) and "l" the "L" line; where the characters typed together
* match no line, the last one alone starts the lookup again.
*
* A list of offered units (setUnits with a list) shows exactly those
* instead, in their order; the compound form lists the current unit first
* when it is not among them.
*
* A click on a line chooses it also when it comes at once after the pointer
* moved onto the line (a touch tap), before the popup gave up its pointer
* grab: such a button press reaches the popup itself, which passes it on to
* the window under the pointer.
*
* Choosing a line pops the popup down and sends the target
* FXSEL(SEL_COMMAND,message) with a pointer to the chosen UnitSpec: the
* simple unit of the line, or (0,0) for a compound; getChosenUnit() then
* answers the line's unit in either case.
*
* Like every popup, it is a child of the root window: its owner deletes it.
*/
class MENSURO_WIDGETS_API UnitList : public FX::FXPopup {
  FXDECLARE(UnitList)
private:
  struct Internals;
  Internals *data;              // Everything the list keeps; see UnitList.cpp
protected:
  UnitList();
private:
  UnitList(const UnitList&);
  UnitList &operator=(const UnitList&);
public:
  enum {
    ID_LIST=FX::FXPopup::ID_LAST,       ///< The list tells the popup of a chosen line
    ID_LAST
    };
public:

  /// @name Message handlers
  /// Called by the toolkit through the class's message map; a subclass may override the virtual ones.
  /// @{

  /// The list chose a line; data is its index
  virtual long onCmdList(FX::FXObject*,FX::FXSelector,void*);

  /// Key press: Return and keypad Enter choose, the other keys go to the list
  virtual long onKeyPress(FX::FXObject*,FX::FXSelector,void*);

  /// Button press that reached the popup: inside it, to the window under the pointer; outside, closes it
  virtual long onButtonPress(FX::FXObject*,FX::FXSelector,void*);

  /// Button release that reached the popup: inside it, to the window under the pointer
  virtual long onButtonRelease(FX::FXObject*,FX::FXSelector,void*);

  /// @}

public:

  /// Construct an empty unit list for the owner, telling tgt of a choice with sel
  UnitList(FX::FXWindow* owner,FX::FXObject* tgt=nullptr,FX::FXSelector sel=0);

  /// Fill the list with the units of current's quantity (quantityOf); current becomes the selected line
  void setUnits(UnitSpec current);

  /**
  * Fill the list with exactly the count prefixed units offered, in their
  * order; current becomes the selected line when it is among them. NULL or
  * a count of 0 lists the units of current's quantity as setUnits(current).
  */
  void setUnits(UnitSpec current,const UnitSpec* offered,FX::FXint count);

  /**
  * Fill the list with the units of the quantity (a row of quantityTable;
  * QUANTITY_NONE for the catalogue's units of current's dimension alone),
  * or with exactly the count units offered, in their order, current first
  * when it is not among them. current becomes the selected line.
  */
  void setUnits(const CompoundUnit& current,FX::FXint quantity,const CompoundUnit* offered=nullptr,FX::FXint count=0);

  /// Fill the list as setUnits(current,quantity,offered,count) does, with the suggested units after the quantity's compounds (see collectUnits)
  void setUnits(const CompoundUnit& current,FX::FXint quantity,const CompoundUnit* offered,FX::FXint count,const CompoundUnit* suggested,FX::FXint suggestedCount);

  /**
  * The units that setUnits(current,quantity,offered,count) lists, in their
  * order: writes at most room of them to units (which may be NULL when room
  * is 0) and returns how many there are.
  */
  static FX::FXint collectUnits(const CompoundUnit& current,FX::FXint quantity,const CompoundUnit* offered,FX::FXint count,CompoundUnit* units,FX::FXint room);

  /**
  * The same, with suggestedCount suggested units (those a unit system's
  * rules give the row) listed after the quantity's compounds where no line
  * is already that unit; suggested units of another dimension or of
  * another quantity (kJ for a torque), and those current does not convert
  * into (a difference of degF for a degC point), are left out. Without
  * offered units only: offered units are listed exactly.
  */
  static FX::FXint collectUnits(const CompoundUnit& current,FX::FXint quantity,const CompoundUnit* offered,FX::FXint count,const CompoundUnit* suggested,FX::FXint suggestedCount,CompoundUnit* units,FX::FXint room);

  /// Return the text of a unit as the lists and fields show it in a style (UNITS_STYLE_ASCII or UNITS_STYLE_UTF8)
  static FX::FXString unitText(const CompoundUnit& unit,FX::FXint style);

  /// Set the style of the unit texts, UNITS_STYLE_ASCII or UNITS_STYLE_UTF8; FALSE for another, with nothing changed
  FX::FXbool setUnitStyle(FX::FXint style);

  /// Return the style of the unit texts
  FX::FXint getUnitStyle() const;

  /// Return the number of lines
  FX::FXint getNumUnits() const;

  /// Return the prefixed unit of line index; (0,0) for a compound or an index out of range
  UnitSpec getUnit(FX::FXint index) const;

  /// Return the unit of line index; the pure number for an index out of range
  CompoundUnit getCompound(FX::FXint index) const;

  /// Return the unit of the line chosen last (the pure number before any)
  CompoundUnit getChosenUnit() const;

  /// Return the text of line index
  FX::FXString getUnitText(FX::FXint index) const;

  /// Return the index of the line showing spec, or -1
  FX::FXint findUnit(UnitSpec spec) const;

  /// Return the index of the line showing unit (the same compound, or else the same unit under another text: kph on km/h's line), or -1
  FX::FXint findCompound(const CompoundUnit& unit) const;

  /// Return the list inside the popup
  FX::FXList* getList() const;

  /// Return the width that shows every line whole
  FX::FXint getDefaultWidth() override;

  /// Pop up at (x,y) with size (w,h), with the current line in view
  void popup(FX::FXWindow* grabto,FX::FXint x,FX::FXint y,FX::FXint w=0,FX::FXint h=0) override;

  /// Destructor
  ~UnitList() override;
  };

#endif
