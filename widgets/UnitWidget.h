/********************************************************************************
*                                                                               *
*                              U n i t   F i e l d                              *
*                                                                               *
*********************************************************************************
* UnitWidget shows a prefixed unit by its symbols ("mm") and converts its       *
* target's value when the user commits another unit of the same dimension.      *
********************************************************************************/
#ifndef MENSURO_WIDGETS_UNITWIDGET_H
#define MENSURO_WIDGETS_UNITWIDGET_H

#include "units/units.h"
#include "widgets/ModFX_EnterTextField.h"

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
* with a pointer to the converted double. On success the text stays as typed.
*
* A text that is no unit of the current dimension, or a conversion that
* fails, is refused: the field shows its current unit again and sounds the
* application's beep; the target is not told anything.
*
* A pair that is no valid prefixed unit is replaced by no unit at all. A
* field whose unit is dimensionless (no unit, or a plane or solid angle)
* stays empty and disabled for its whole life.
*
* Without a target the field asks nobody, converts 0.0, still adopts the new
* unit and sends nothing.
*
* Like every FOX window, the field belongs to its parent composite; a
* ParameterWidget deletes the unit field it built itself.
*/
class UnitWidget : public ModFX_EnterTextField {
  FXDECLARE(UnitWidget)
protected:
  UnitSpec spec;                // Current prefixed unit
  FX::FXchar   unitText[40];        // Short form of spec
  FX::FXString workText;            // Carries unitText into setText
  bool     dimensionless;       // Unit of spec is dimensionless, as built
protected:
  UnitWidget();
private:
  UnitWidget(const UnitWidget&);
  UnitWidget &operator=(const UnitWidget&);
  void showUnit();
public:
  enum {
    ID_UNITS_CHANGED=ModFX_EnterTextField::ID_LAST,     ///< Sent to the target; data is double* in the new unit
    ID_LAST
    };
public:

  /// Commit request: recognise the FXString that data points to as the new unit
  virtual long onCmdCommit(FX::FXObject*,FX::FXSelector,void*);

public:

  /// Construct a unit field for the prefixed unit (prefix,unit); the remaining arguments are FXTextField's
  UnitWidget(FX::FXint prefix,FX::FXint unit,FX::FXComposite* p,FX::FXint ncols,FX::FXObject* tgt,FX::FXSelector sel,FX::FXuint opts,FX::FXint x,FX::FXint y,FX::FXint w,FX::FXint h,FX::FXint pl,FX::FXint pr,FX::FXint pt,FX::FXint pb);

  /// Return the current prefixed unit
  UnitSpec getUnitSpec() const { return spec; }

  /// Return true when the unit, as built, is dimensionless
  bool isDimensionless() const { return dimensionless; }

  /**
  * Convert the target's value (asked with ID_GETREALVALUE) from the current
  * unit into next and adopt next, telling the target the converted value
  * with ID_UNITS_CHANGED; TRUE then. FALSE, with nothing changed, when the
  * conversion is refused or overflows. Neither shows a text nor beeps.
  */
  FX::FXbool convertTo(UnitSpec next);

  /// Destructor
  virtual ~UnitWidget();
  };

#endif
