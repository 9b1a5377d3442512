/********************************************************************************
*                                                                               *
*                              U n i t   F i e l d                              *
*                                                                               *
********************************************************************************/
#include "widgets/UnitWidget.h"

#include <cmath>

/*
  Notes:
  - The committed text is recognised with the current unit as the required
    dimension, so only units of that dimension are found.
  - The target is asked for its value only once the text is recognised; on
    any refusal it hears nothing and its value stays as it was.
  - A conversion of a finite value that overflows to infinity has failed
    just like one the unit system refuses: showing "inf" would lose the
    number for good.
  - A field without a target asks nobody, so it converts 0.0; it still
    adopts the new unit.
  - On success the text is left as the user typed it.
*/

using namespace FX;

// Map
FXDEFMAP(UnitWidget) UnitWidgetMap[]={
  FXMAPFUNC(SEL_COMMAND,UnitWidget::ID_COMMIT,UnitWidget::onCmdCommit),
  };


// Object implementation
FXIMPLEMENT(UnitWidget,ModFX_EnterTextField,UnitWidgetMap,ARRAYNUMBER(UnitWidgetMap))


// For the object factory
UnitWidget::UnitWidget():spec(defaultUnitSpec),dimensionless(true){
  unitText[0]='\0';
  }


// Construct for the prefixed unit (prefix,unit)
UnitWidget::UnitWidget(FXint prefix,FXint unit,FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  ModFX_EnterTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb){
  unitText[0]='\0';
  if(isValidUnitSpec(prefix,unit)){
    spec.prefix=prefix;
    spec.unit=unit;
    }
  else{
    spec=defaultUnitSpec;
    }
  dimensionless=::isDimensionless(spec.unit);
  setText(FXString::null);
  if(dimensionless)
    disable();
  else
    showUnit();
  }


// Show the short form of the current unit
void UnitWidget::showUnit(){
  formatUnits(spec.prefix,spec.unit,unitText,0,false);
  workText=unitText;
  setText(workText);
  }


// Judge a committed text; a request without a string judges the field's own
long UnitWidget::onCmdCommit(FXObject*,FXSelector,void* ptr){
  const FXString text(ptr ? *static_cast<const FXString*>(ptr) : contents);
  int32_t status=UNITS_OK;
  UnitSpec next=parseUnits(text.text(),spec.unit,&status);
  if(status==UNITS_OK && convertTo(next)) return 1;
  showUnit();
  getApp()->beep();
  return 0;
  }


// Convert the target's value into next and adopt next; FALSE changes nothing
FXbool UnitWidget::convertTo(UnitSpec next){
  int32_t status=UNITS_OK;
  FXdouble current=0.0;
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,ID_GETREALVALUE),&current);
  FXdouble converted=convertUnits(current,spec.prefix,spec.unit,next.prefix,next.unit,&status);
  if(status!=UNITS_OK || (!std::isfinite(converted) && std::isfinite(current))) return FALSE;
  spec=next;
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,ID_UNITS_CHANGED),&converted);
  return TRUE;
  }


// Destroy
UnitWidget::~UnitWidget(){
  }
