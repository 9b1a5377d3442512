/********************************************************************************
*                                                                               *
*                              U n i t   F i e l d                              *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/UnitWidget.h"

#include <cmath>
#include <cstring>

#include <fxkeys.h>

#include "widgets/UnitList.h"

/*
  Notes:
  - The committed text is recognised with the current unit as the required
    dimension, so only units of that dimension are found.
  - The target is asked for its value only once the text is recognised; on
    any refusal it hears nothing and its value stays as it was.
  - Conversions go through convertQuantity, the unit system's one rule for
    a conversion that loses the number: an overflow to infinity, or a
    nonzero value that scaling turns into zero or a subnormal (1e-300 mm
    in Ym would show 0, and stay 0 back in mm), fails just like one the
    unit system refuses.
  - Passing through changes nothing.  A commit of the field's own text for
    its unit is accepted before recognition: for the units whose symbol
    reads back as another unit ("nmi" is nano-mile) recognition would
    convert into that other unit.  A commit that recognises the current
    unit is accepted without converting: a unit with an offset (degC) would
    otherwise gain a rounding error on every pass.
  - A field without a target asks nobody, so it converts 0.0; it still
    adopts the new unit.
  - On success the text is left as the user typed it when it spells the
    unit's symbols (with any whitespace around them); a unit read by its
    name or an SI symbol the catalogue spells otherwise ('inch', '°C') is
    shown by its symbols, so the field always names a unit the way every
    other field and the list do.
  - The unit list (Alt+Down, F4, right button) is a popup built on first use;
    its parent is the root window, so the field deletes it.  A chosen line
    goes through convertTo() like a typed unit, and the field then shows the
    unit's own symbols.  The list keys are offered to the target first, as
    every key is; all other keys keep the commit-on-Enter handling.
  - The open list takes no keyboard grab, which would take X's focus from
    this window and so commit the field; the field keeps the focus and
    hands the list every key press while it is shown.
*/

using namespace FX;

namespace {

// True when text is symbols with nothing but recognition's whitespace around
FXbool spellsSymbols(const FXString& text,const FXchar* symbols){
  const FXchar* space=" \t\n\v\f\r";
  FXint begin=0;
  FXint end=text.length();
  while(begin<end && strchr(space,text[begin])) begin++;
  while(end>begin && strchr(space,text[end-1])) end--;
  return (FXint)strlen(symbols)==end-begin && strncmp(text.text()+begin,symbols,end-begin)==0;
  }

}

// Map
FXDEFMAP(UnitWidget) UnitWidgetMap[]={
  FXMAPFUNC(SEL_COMMAND,UnitWidget::ID_COMMIT,UnitWidget::onCmdCommit),
  // The unit list
  FXMAPFUNC(SEL_RIGHTBUTTONPRESS,0,UnitWidget::onRightBtnPress),
  FXMAPFUNC(SEL_RIGHTBUTTONRELEASE,0,UnitWidget::onRightBtnRelease),
  FXMAPFUNC(SEL_COMMAND,UnitWidget::ID_UNIT_LIST,UnitWidget::onCmdUnitList),
  };


// Object implementation
FXIMPLEMENT(UnitWidget,ModFX_EnterTextField,UnitWidgetMap,ARRAYNUMBER(UnitWidgetMap))


// For the object factory
UnitWidget::UnitWidget():spec(defaultUnitSpec),dimensionless(true),unitList(NULL),offered(NULL),offeredCount(0){
  unitText[0]='\0';
  }


// Construct for the prefixed unit (prefix,unit)
UnitWidget::UnitWidget(FXint prefix,FXint unit,FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  ModFX_EnterTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb),unitList(NULL),offered(NULL),offeredCount(0){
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
  formatUnits(spec.prefix,spec.unit,unitText,0,sizeof(unitText),false);
  workText=unitText;
  setText(workText);
  }


// Convert the target's value into next and adopt next
FXbool UnitWidget::convertTo(UnitSpec next){
  if(!isValidUnitSpec(next.prefix,next.unit) || !isOffered(next)) return FALSE;
  if(next==spec) return TRUE;
  FXdouble current=0.0;
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,ID_GETREALVALUE),&current);
  int32_t status=UNITS_OK;
  FXdouble converted=convertQuantity(current,spec.prefix,spec.unit,next.prefix,next.unit,&status);
  if(status!=UNITS_OK) return FALSE;
  spec=next;
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,ID_UNITS_CHANGED),&converted);
  return TRUE;
  }


// Offer only these units
FXbool UnitWidget::setOfferedUnits(const UnitSpec* units,FXint count){
  if(!units || count<=0){
    delete [] offered;
    offered=NULL;
    offeredCount=0;
    return TRUE;
    }
  if(dimensionless) return FALSE;
  for(FXint i=0; i<count; i++){
    if(!isValidUnitSpec(units[i].prefix,units[i].unit) || !sameDimension(units[i].unit,spec.unit,true)) return FALSE;
    }
  UnitSpec* copy=new UnitSpec[count];
  for(FXint i=0; i<count; i++) copy[i]=units[i];
  delete [] offered;
  offered=copy;
  offeredCount=count;
  return TRUE;
  }


// Every unit is offered without a list
FXbool UnitWidget::isOffered(UnitSpec unit) const {
  if(!offered) return TRUE;
  for(FXint i=0; i<offeredCount; i++){
    if(offered[i]==unit) return TRUE;
    }
  return FALSE;
  }


// Judge a committed text; a request without a string judges the field's own
long UnitWidget::onCmdCommit(FXObject*,FXSelector,void* ptr){
  const FXString text(ptr ? *static_cast<const FXString*>(ptr) : contents);
  FXchar ownText[sizeof(unitText)];
  formatUnits(spec.prefix,spec.unit,ownText,0,sizeof(ownText),false);
  if(text==ownText) return 1;
  int32_t status=UNITS_OK;
  UnitSpec next=parseUnits(text.text(),spec.unit,&status);
  if(status==UNITS_OK && convertTo(next)){
    formatUnits(spec.prefix,spec.unit,ownText,0,sizeof(ownText),false);
    if(!spellsSymbols(text,ownText)) showUnit();
    return 1;
    }
  showUnit();
  getApp()->beep();
  return 0;
  }


/*******************************************************************************/

// The unit list


// While the unit list is open it gets every key; Alt+Down and F4 open it;
// every other key as before
long UnitWidget::onKeyPress(FXObject* sender,FXSelector sel,void* ptr){
  const FXEvent* event=static_cast<const FXEvent*>(ptr);
  flags&=~FLAG_TIP;
  if(unitList && unitList->shown()){
    unitList->handle(this,FXSEL(SEL_KEYPRESS,0),ptr);
    return 1;
    }
  const FXbool listKey=(event->code==KEY_F4) || ((event->code==KEY_Down || event->code==KEY_KP_Down) && (event->state&ALTMASK));
  if(listKey && isEnabled()){
    if(target && target->tryHandle(this,FXSEL(SEL_KEYPRESS,message),ptr)) return 1;
    showUnitList();
    return 1;
    }
  return ModFX_EnterTextField::onKeyPress(sender,sel,ptr);
  }


// Right button pressed: the field takes the focus
long UnitWidget::onRightBtnPress(FXObject*,FXSelector,void* ptr){
  flags&=~FLAG_TIP;
  if(!isEnabled()) return 0;
  if(target && target->tryHandle(this,FXSEL(SEL_RIGHTBUTTONPRESS,message),ptr)) return 1;
  setFocus();
  return 1;
  }


// Right button released: open the unit list
long UnitWidget::onRightBtnRelease(FXObject*,FXSelector,void* ptr){
  if(!isEnabled()) return 0;
  if(target && target->tryHandle(this,FXSEL(SEL_RIGHTBUTTONRELEASE,message),ptr)) return 1;
  showUnitList();
  return 1;
  }


// Open the unit list below the field, or above it where the screen ends
void UnitWidget::showUnitList(){
  if(!isEnabled() || dimensionless || !id()) return;
  if(!unitList){
    unitList=new UnitList(this,this,ID_UNIT_LIST);
    unitList->create();
    }
  if(unitList->shown()) return;
  unitList->setUnits(spec,offered,offeredCount);
  const FXint rootw=getRoot()->getWidth();
  const FXint rooth=getRoot()->getHeight();
  const FXint w=FXMAX(width,unitList->getDefaultWidth());
  const FXint h=unitList->getDefaultHeight();
  FXint x,y;
  translateCoordinatesTo(x,y,getRoot(),0,height);
  if(x+w>rootw) x=rootw-w;
  if(x<0) x=0;
  if(y+h>rooth) y-=height+h;
  if(y<0) y=0;
  unitList->popup(NULL,x,y,w,h);
  }


// A line was chosen: change to its unit as a typed unit would, then show
// the unit's symbols; a refusal shows the current unit again and beeps
long UnitWidget::onCmdUnitList(FXObject*,FXSelector,void* ptr){
  if(!ptr) return 0;
  const FXbool changed=convertTo(*static_cast<const UnitSpec*>(ptr));
  showUnit();
  selectAll();
  if(!changed) getApp()->beep();
  return 1;
  }


// Destroy; the unit list is a child of the root window, so it goes here
UnitWidget::~UnitWidget(){
  if(unitList && unitList->shown()) unitList->popdown();
  delete unitList;
  delete [] offered;
  unitList=(UnitList*)-1L;
  offered=(UnitSpec*)-1L;
  }
