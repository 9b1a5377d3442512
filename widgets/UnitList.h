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
* A popup holding an FXList of the prefixed units of one dimension, one line
* each as symbol, em dash and long name ("in — Inch", "km — kiloMeter").
*
* Which units: every unit of the dimension, with angles told apart as
* recognition tells them (sameDimension with angles), in catalogue order.
* Right after each unit that is the dimension's SI unit or its thousandth
* (offset 0 and factor 1 or 0.001: "m", "Pa", "s", "Hz" and "Bq", and the
* gram and litre, whose thousandfold kg and kl are coherent) come the same
* unit with the prefixes in everyday use: giga, mega, kilo, hecto, centi,
* milli, micro and nano, written G, M, k, h, c, m, u, n, in the prefix
* catalogue's order. So a length lists km, hm, cm, mm, um, nm (and Gm, Mm)
* after "m — Meter", a pressure GPa, MPa, kPa, hPa, ... after "Pa — Pascal",
* a mass kg, mg, ... after "g — Gram". The rule is the same for every
* dimension. A current unit that the rule does not offer (a typed "kpsi")
* is listed too, right after its unit, so that it is always a line.
*
* setUnits() fills the list and makes the current unit its current and
* selected line. popup() shows it, scrolls the current line into view and
* takes the pointer. The popup does not take the keyboard: its owner hands
* it the key presses (SEL_KEYPRESS) while it is shown. Up, Down, Page Up,
* Page Down, Home and End move, typed letters jump to the next line that
* starts with them (FXList's type-ahead), Return, keypad Enter or a click on
* a line chooses it; Escape or a click outside closes the popup and tells
* nobody anything.
*
* A list of offered units (setUnits with a list) shows exactly those
* instead, in their order.
*
* A click on a line chooses it also when it comes at once after the pointer
* moved onto the line (a touch tap), before the popup gave up its pointer
* grab: such a button press reaches the popup itself, which passes it on to
* the window under the pointer.
*
* Choosing a line pops the popup down and sends the target
* FXSEL(SEL_COMMAND,message) with a pointer to the chosen UnitSpec.
*
* Like every popup, it is a child of the root window: its owner deletes it.
*/
class MENSURO_WIDGETS_API UnitList : public FX::FXPopup {
  FXDECLARE(UnitList)
protected:
  FX::FXList *list;             ///< The lines, each with its UnitSpec as item data
  FX::FXbool  moving;           ///< A key is moving through the list, not choosing
protected:
  UnitList();
private:
  UnitList(const UnitList&);
  UnitList &operator=(const UnitList&);
  void appendUnit(FX::FXint prefix,FX::FXint unit);
  FX::FXint linesPerPage() const;
  void moveBy(FX::FXint delta);
  void selectUnit(UnitSpec current);   ///< the line of current, if any, current and selected
public:
  enum {
    ID_LIST=FX::FXPopup::ID_LAST,       ///< The list tells the popup of a chosen line
    ID_LAST
    };
public:

  /// The list chose a line; data is its index
  virtual long onCmdList(FX::FXObject*,FX::FXSelector,void*);

  /// Key press: Return and keypad Enter choose, the other keys go to the list
  virtual long onKeyPress(FX::FXObject*,FX::FXSelector,void*);

  /// Button press that reached the popup: inside it, to the window under the pointer; outside, closes it
  virtual long onButtonPress(FX::FXObject*,FX::FXSelector,void*);

  /// Button release that reached the popup: inside it, to the window under the pointer
  virtual long onButtonRelease(FX::FXObject*,FX::FXSelector,void*);

public:

  /// Construct an empty unit list for the owner, telling tgt of a choice with sel
  UnitList(FX::FXWindow* owner,FX::FXObject* tgt=nullptr,FX::FXSelector sel=0);

  /// Fill the list with the units of current's dimension; current becomes the selected line
  void setUnits(UnitSpec current);

  /**
  * Fill the list with exactly the count prefixed units offered, in their
  * order; current becomes the selected line when it is among them. NULL or
  * a count of 0 lists the units of current's dimension as setUnits(current).
  */
  void setUnits(UnitSpec current,const UnitSpec* offered,FX::FXint count);

  /// Return the number of lines
  FX::FXint getNumUnits() const;

  /// Return the prefixed unit of line index
  UnitSpec getUnit(FX::FXint index) const;

  /// Return the text of line index
  FX::FXString getUnitText(FX::FXint index) const;

  /// Return the index of the line showing spec, or -1
  FX::FXint findUnit(UnitSpec spec) const;

  /// Return the list inside the popup
  FX::FXList* getList() const { return list; }

  /// Return the width that shows every line whole
  FX::FXint getDefaultWidth() override;

  /// Pop up at (x,y) with size (w,h), with the current line in view
  void popup(FX::FXWindow* grabto,FX::FXint x,FX::FXint y,FX::FXint w=0,FX::FXint h=0) override;

  /// Destructor
  ~UnitList() override;
  };

#endif
