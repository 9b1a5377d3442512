/********************************************************************************
*                                                                               *
*                         P a r a m e t e r   F i e l d                         *
*                                                                               *
*********************************************************************************
* ParameterWidget shows one floating-point parameter with its unit field and   *
* caption beside it.                                                            *
********************************************************************************/
#ifndef MENSURO_WIDGETS_PARAMETERWIDGET_H
#define MENSURO_WIDGETS_PARAMETERWIDGET_H

#include "widgets/UnitWidget.h"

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
* The value is shown right-justified with the format "%.Ng", N being the
* number of columns minus 5 (at least 1): 20 columns show 15 significant
* digits. A new field shows '0'.
*
* Messages taken: FXSEL(SEL_COMMAND,ID_SETREALVALUE) and
* FXSEL(SEL_COMMAND,UnitWidget::ID_UNITS_CHANGED), each with a pointer to a
* double, set and show the value. ID_GETREALVALUE is answered by FXTextField
* with the number the text shows. A commit reads the value back from the
* text and is always accepted; the text is not rewritten ('1e3' stays while
* the value becomes 1000). When the user commits another unit in the unit
* field, the shown value is converted into it.
*
* Towards its target the field sends what ModFX_EnterTextField sends.
*
* Ownership: the three windows are ordinary children of the parent; the
* parameter field deletes its unit field and caption in its destructor, so
* deleting the parent (or the parameter field) destroys each exactly once.
* Do not delete the unit field or the caption yourself. A row built under a
* parent that is already created needs create() on getUnitField() and
* getCaptionLabel() as well as on the parameter field.
*/
class ParameterWidget : public ModFX_EnterTextField {
  FXDECLARE(ParameterWidget)
protected:
  UnitWidget *unitField;        // Unit field built beside the value; owned
  FX::FXLabel    *captionLabel;     // Caption built after the unit field; owned; may be NULL
  FX::FXchar      valueFormat[80];  // printf format of the value text
  FX::FXdouble    value;            // Value last set or committed
protected:
  ParameterWidget();
private:
  ParameterWidget(const ParameterWidget&);
  ParameterWidget &operator=(const ParameterWidget&);
public:
  enum {
    ID_UNIT_FIELD=UnitWidget::ID_LAST,  ///< Message identifier of the unit field; handled by no map
    ID_LAST
    };
public:

  /// Commit request: read the value back from the sender's text
  virtual long onCmdCommit(FX::FXObject*,FX::FXSelector,void*);

  /// Set and show the value; data is double*
  virtual long onCmdSetRealValue(FX::FXObject*,FX::FXSelector,void*);

public:

  /// Construct a parameter field in unit (prefix,unit) with an optional caption; the remaining arguments are FXTextField's
  ParameterWidget(FX::FXint prefix,FX::FXint unit,const FX::FXchar* caption,FX::FXComposite* p,FX::FXint ncols,FX::FXObject* tgt,FX::FXSelector sel,FX::FXuint opts,FX::FXint x,FX::FXint y,FX::FXint w,FX::FXint h,FX::FXint pl,FX::FXint pr,FX::FXint pt,FX::FXint pb);

  /// Return the value last set or committed
  FX::FXdouble getValue() const { return value; }

  /// Return the unit field
  UnitWidget* getUnitField() const { return unitField; }

  /// Return the caption label, or NULL when built without a caption
  FX::FXLabel* getCaptionLabel() const { return captionLabel; }

  /// Destructor; deletes the unit field and the caption
  virtual ~ParameterWidget();
  };

#endif
