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
    number for good.  So has one that turns a nonzero value into a
    subnormal number, or into zero by scaling alone: 1e-300 mm in Ym would
    show 0, and stay 0 back in mm.
  - Passing through changes nothing.  A commit of the field's own text for
    its unit is accepted before recognition: for the units whose symbol
    reads back as another unit ("nmi" is nano-mile) recognition would
    convert into that other unit.  A commit that recognises the current
    unit is accepted without converting: a unit with an offset (degC) would
    otherwise gain a rounding error on every pass.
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


// A conversion that keeps the number it was given.  Between units without
// offsets a conversion only scales, so a zero from a nonzero value is an
// underflow; where an offset takes part a zero can be the true answer
// (-273.15 degC is 0 degK), and only a subnormal result is refused.
FXbool UnitWidget::keepsNumber(FXdouble value,FXint fromUnit,FXint toUnit,FXdouble converted){
  if(!std::isfinite(value)) return TRUE;
  if(!std::isfinite(converted)) return FALSE;
  if(value==0.0) return TRUE;
  const FXbool scalesOnly=unitTable[fromUnit].offset==0.0 && unitTable[toUnit].offset==0.0;
  if(converted==0.0) return !scalesOnly;
  return std::fpclassify(converted)==FP_NORMAL;
  }


// Convert the target's value into next and adopt next
FXbool UnitWidget::convertTo(UnitSpec next){
  if(!isValidUnitSpec(next.prefix,next.unit)) return FALSE;
  if(next==spec) return TRUE;
  FXdouble current=0.0;
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,ID_GETREALVALUE),&current);
  int32_t status=UNITS_OK;
  FXdouble converted=convertUnits(current,spec.prefix,spec.unit,next.prefix,next.unit,&status);
  if(status!=UNITS_OK || !keepsNumber(current,spec.unit,next.unit,converted)) return FALSE;
  spec=next;
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,ID_UNITS_CHANGED),&converted);
  return TRUE;
  }


// Judge a committed text; a request without a string judges the field's own
long UnitWidget::onCmdCommit(FXObject*,FXSelector,void* ptr){
  const FXString text(ptr ? *static_cast<const FXString*>(ptr) : contents);
  FXchar ownText[sizeof(unitText)];
  formatUnits(spec.prefix,spec.unit,ownText,0,false);
  if(text==ownText) return 1;
  int32_t status=UNITS_OK;
  UnitSpec next=parseUnits(text.text(),spec.unit,&status);
  if(status==UNITS_OK && convertTo(next)) return 1;
  showUnit();
  getApp()->beep();
  return 0;
  }


// Destroy
UnitWidget::~UnitWidget(){
  }
