/********************************************************************************
*                                                                               *
*                         P a r a m e t e r   F i e l d                         *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/ParameterWidget.h"

#include <clocale>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <langinfo.h>
#include <locale.h>

#include <fxkeys.h>

/*
  Notes:
  - The row is built in the order value, unit field, caption, so the unit
    field is always the value's next sibling and the caption the unit
    field's.  Focus moves along the row in that order after each commit,
    passing over the caption, which takes no focus.
  - The parent composite deletes its children first to last and re-reads
    its first child after each delete.  The unit field and caption always
    come after the parameter field, so deleting them here, before the
    composite reaches them, destroys each exactly once.
  - The shown text rounds the value to the row's precision (an 8-column row
    shows 1234.5678 as "1.23e+03").  Reading the number back from that text
    would change the value on every pass through the row, so while the text
    is still the one the row showed, ID_GETREALVALUE answers the stored
    double, and the unit field converts that.  A text the user edited is
    read as FXTextField reads it.
  - A change is told to the target once, when it happens: a commit compares
    the number with the value it already holds, and the unit field only
    converts when the unit really changes.  Return commits, and the focus
    loss it brings commits the same text again, which then changes nothing.
  - The unit field gets ID_UNIT_FIELD as its message identifier.  Its own
    notifications to its target (SEL_KEYPRESS, SEL_KEYRELEASE, SEL_CHANGED,
    SEL_COMMAND, SEL_UPDATE, ...) carry that identifier and must land in no
    handler: the system messages are mapped under identifier 0 and every
    command of FXWindow, FXFrame and FXTextField lies below
    FXTextField::ID_LAST, ID_COMMIT, ID_UNITS_CHANGED and the unit field's
    own ID_UNIT_LIST come next, and ID_UNIT_FIELD is the first identifier
    after those.
  - Fields of 5 columns or fewer show one significant digit.
  - A shown value fits the field's columns, sign and exponent included:
    when the precision would make the text longer, fewer digits are shown
    (a 20-column field shows -1.23456789012345e-100 as -1.234567890123e-100,
    not with its sign scrolled out of sight).  Fields of fewer than 7
    columns cannot hold every value in one digit ("-1e-300"); they show one.
  - The decimal separator is the user's own: the toolkit sets the process's
    numeric locale to "C", so the one the environment names (LC_ALL,
    LC_NUMERIC, LANG) is read on the side with newlocale, once, and the
    process's locale is left alone.  Where it is ',' the value field reads
    and shows ',' (parseQuantity takes it as the point) and refuses '.',
    just as it reads '.' and refuses ',' everywhere else.  A separator other
    than '.' and ',' counts as '.'.
  - The value field takes every character while it is typed (the bound of
    ModFX_EnterTextField, TEXTFIELD_LIMITED and the target's SEL_VERIFY
    still apply): "2 cm" or "1/3" cannot be judged half-typed, so the whole
    text is judged at the commit.
  - One way out for a commit that is not taken: refuseCommit.  An
    unreadable text and a number outside the limits (unless the row takes
    the nearest limit) both end there: one beep, value and unit untouched,
    nothing told; after Tab or Return the key handling selects the whole text and
    keeps the focus, while a loss of the focus shows the last value again.
  - The limits are kept in the unit they were given in and converted into
    the row's unit whenever they are needed, with convertUnits as it is: a
    limit is compared with, never shown, so one that overflows the row's
    unit (1e308 km in nm) stands for that side being open.  A unit change
    converts the value alone and is never refused for the limits.
  - The increment is a difference, so it converts by the factors alone:
    where an offset takes part (degC, degF), it is the conversion of the
    step less the conversion of zero.
  - The row acts as one widget: create, detach, destroy, enable, disable,
    show and hide, all virtual in FXWindow, go on to the unit field and the
    caption.  The parent's own create() reaches the companions a second
    time, which the toolkit takes as a no-op.
*/

using namespace FX;

// Map
FXDEFMAP(ParameterWidget) ParameterWidgetMap[]={
  FXMAPFUNC(SEL_COMMAND,ParameterWidget::ID_SETREALVALUE,ParameterWidget::onCmdSetRealValue),
  FXMAPFUNC(SEL_COMMAND,UnitWidget::ID_UNITS_CHANGED,ParameterWidget::onCmdSetRealValue),
  FXMAPFUNC(SEL_COMMAND,ParameterWidget::ID_GETREALVALUE,ParameterWidget::onCmdGetRealValue),
  FXMAPFUNC(SEL_COMMAND,ParameterWidget::ID_COMMIT,ParameterWidget::onCmdCommit),
  FXMAPFUNC(SEL_COMMAND,ParameterWidget::ID_SETREALRANGE,ParameterWidget::onCmdSetRealRange),
  FXMAPFUNC(SEL_COMMAND,ParameterWidget::ID_GETREALRANGE,ParameterWidget::onCmdGetRealRange),
  FXMAPFUNC(SEL_MOUSEWHEEL,0,ParameterWidget::onMouseWheel),
  };


// Object implementation
FXIMPLEMENT(ParameterWidget,ModFX_EnterTextField,ParameterWidgetMap,ARRAYNUMBER(ParameterWidgetMap))


namespace {

// The same double, bit for bit: -0.0 differs from 0.0
bool sameNumber(FXdouble a,FXdouble b){
  return std::memcmp(&a,&b,sizeof(FXdouble))==0;
  }


// The decimal separator of the numeric locale the environment names
FXchar localeSeparator(){
  static FXchar separator='\0';
  if(!separator){
    separator='.';
    locale_t numeric=newlocale(LC_NUMERIC_MASK,"",(locale_t)0);
    if(numeric!=(locale_t)0){
      const char* radix=nl_langinfo_l(RADIXCHAR,numeric);
      if(radix && radix[0]==',' && radix[1]=='\0') separator=',';
      freelocale(numeric);
      }
    }
  return separator;
  }


// The text with every '.' and separator swapped
FXString swapped(const FXString& text,FXchar separator){
  FXString result(text);
  for(FXint i=0; i<result.length(); i++){
    if(result[i]=='.') result[i]=separator;
    else if(result[i]==separator) result[i]='.';
    }
  return result;
  }


// A whole real number as strtod reads it in full, with the given decimal
// separator: white space, an optional sign, digits with at most one
// separator and at least one digit, an optional exponent with at least one
// digit, white space
bool isPlainNumber(const FXchar* p,FXchar separator){
  while(Ascii::isSpace(*p)) p++;
  if(*p=='+' || *p=='-') p++;
  FXint digits=0;
  for(; Ascii::isDigit(*p); p++) digits++;
  if(*p==separator) p++;
  for(; Ascii::isDigit(*p); p++) digits++;
  if(digits==0) return false;
  if(*p=='e' || *p=='E'){
    p++;
    if(*p=='+' || *p=='-') p++;
    if(!Ascii::isDigit(*p)) return false;
    while(Ascii::isDigit(*p)) p++;
    }
  while(Ascii::isSpace(*p)) p++;
  return *p=='\0';
  }


// The most a limit converted from unit from into unit to can be off by the
// rounding of convertUnits' steps, in unit to: a few units in the last place
// of the largest magnitude those steps meet (the result, the offsets of both
// units and the limit itself, all in unit to).  100 degC becomes
// 211.99999999999994 degF and 32 degF becomes 5.7e-14 degC: a number typed
// at such a limit is the limit, not a number beyond it
FXdouble conversionSlack(FXdouble limit,FXdouble converted,UnitSpec from,UnitSpec to){
  const FXdouble toPrefix=prefixTable[to.prefix].factor;
  const FXdouble ratio=unitTable[from.unit].factor/unitTable[to.unit].factor/toPrefix;
  const FXdouble scale=std::fabs(converted)+std::fabs(unitTable[to.unit].offset)/toPrefix+
                       std::fabs(unitTable[from.unit].offset)*ratio+std::fabs(limit)*prefixTable[from.prefix].factor*ratio;
  return 8.0*DBL_EPSILON*scale;
  }


// True when number lies beyond fitted, the limit it was taken to, by no more
// than the rounding of that limit's conversion from the unit it was given in
bool beyondByRounding(FXdouble number,FXdouble fitted,FXdouble limit,UnitSpec from,UnitSpec to){
  if(from.prefix==to.prefix && from.unit==to.unit) return false;
  return std::fabs(number-fitted)<=conversionSlack(limit,fitted,from,to);
  }


// A limit given in unit from, in (prefix, unit): an infinity (an open side)
// and a limit in that very unit as they are, else converted
FXdouble limitIn(FXdouble limit,UnitSpec from,FXint prefix,FXint unit){
  if(!std::isfinite(limit) || (from.prefix==prefix && from.unit==unit)) return limit;
  return convertUnits(limit,from.prefix,from.unit,prefix,unit,NULL);
  }


// A difference of v given in unit from, in (prefix, unit): as it is in that
// very unit, else by the factors alone
FXdouble differenceIn(FXdouble v,UnitSpec from,FXint prefix,FXint unit){
  if(from.prefix==prefix && from.unit==unit) return v;
  const FXdouble converted=convertUnits(v,from.prefix,from.unit,prefix,unit,NULL);
  if(unitTable[from.unit].offset==0.0 && unitTable[unit].offset==0.0) return converted;
  return converted-convertUnits(0.0,from.prefix,from.unit,prefix,unit,NULL);
  }


// Do the same to the row's companions, the unit field, then the caption
// (either may be missing); the call goes through FXWindow's virtual
// function, so each companion's own override runs
void eachCompanion(FXWindow* unitField,FXWindow* captionLabel,void (FXWindow::*operation)()){
  if(unitField) (unitField->*operation)();
  if(captionLabel) (captionLabel->*operation)();
  }

}


// For the object factory
ParameterWidget::ParameterWidget():unitField(NULL),captionLabel(NULL),value(0.0),valueShown(FALSE),precision(1),quiet(FALSE),separator('.'),
  limited(FALSE),lowLimit(-HUGE_VAL),highLimit(HUGE_VAL),limitUnit(defaultUnitSpec),rangeMode(RANGE_REFUSE),increment(0.0),incrementUnit(defaultUnitSpec){
  valueFormat[0]='\0';
  }


// Construct the value field and its row
ParameterWidget::ParameterWidget(FXint prefix,FXint unit,const FXchar* caption,FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  ModFX_EnterTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb),unitField(NULL),captionLabel(NULL),value(0.0),valueShown(FALSE),precision(1),quiet(FALSE),separator(localeSeparator()),
  limited(FALSE),lowLimit(-HUGE_VAL),highLimit(HUGE_VAL),limitUnit(defaultUnitSpec),rangeMode(RANGE_REFUSE),increment(0.0),incrementUnit(defaultUnitSpec){
  setPrecisionFormat(ncols-5);
  setJustify(JUSTIFY_RIGHT);
  handle(this,FXSEL(SEL_COMMAND,ID_SETREALVALUE),&value);
  unitField=new UnitWidget(prefix,unit,p,6,this,ID_UNIT_FIELD,FRAME_SUNKEN|FRAME_THICK,0,0,0,0,2,2,2,2);
  unitField->setTipText("Enter appropriate units.");
  if(caption){
    captionLabel=new FXLabel(p,caption,NULL,LABEL_NORMAL,0,0,0,0,2,2,2,2);
    }
  }


// The format of the value text for digits significant digits, 1 to 17
void ParameterWidget::setPrecisionFormat(FXint digits){
  precision=FXCLAMP(1,digits,17);
  snprintf(valueFormat,sizeof(valueFormat),"%%.%dg",precision);
  }


// Show the value, in at most as many characters as the field has columns;
// the text now stands for it
void ParameterWidget::showValue(){
  FXString text;
  text.format(valueFormat,value);
  for(FXint digits=precision-1; digits>=1 && text.length()>getNumColumns(); digits--){
    text.format("%.*g",digits,value);
    }
  if(separator!='.') text=swapped(text,separator);
  setText(text);
  shownText=text;
  valueShown=TRUE;
  }


// Show the text the row last showed for its value again
void ParameterWidget::showLastValue(){
  if(valueShown){
    setText(shownText);
    return;
    }
  showValue();
  }


// True while the field shows the text the row itself showed for its value
FXbool ParameterWidget::showsOwnText() const {
  return valueShown && contents==shownText;
  }


// Read a text typed into the value field as a quantity in the row's unit,
// with the locale's separator; plain tells whether it was a number alone
FXint ParameterWidget::readText(const FXString& text,FXdouble& number,FXbool& plain) const {
  const UnitSpec own=getUnitSpec();
  int32_t status=UNITS_OK;
  const FXdouble read=parseQuantity(text.text(),own.prefix,own.unit,separator,&status);
  plain=FALSE;
  if(status!=UNITS_OK) return status;
  plain=isPlainNumber(text.text(),separator);
  number=read;
  return UNITS_OK;
  }


// The limits in the row's unit, -inf and inf where there are none
void ParameterWidget::rowLimits(FXdouble& lo,FXdouble& hi) const {
  lo=-HUGE_VAL;
  hi=HUGE_VAL;
  if(!limited) return;
  const UnitSpec own=getUnitSpec();
  lo=limitIn(lowLimit,limitUnit,own.prefix,own.unit);
  hi=limitIn(highLimit,limitUnit,own.prefix,own.unit);
  }


// The value taken to the nearest limit
FXdouble ParameterWidget::clampToLimits(FXdouble v) const {
  FXdouble lo,hi;
  rowLimits(lo,hi);
  if(v<lo) return lo;
  if(v>hi) return hi;
  return v;
  }


// The increment in the row's unit; 0 without one
FXdouble ParameterWidget::rowIncrement() const {
  if(increment==0.0) return 0.0;
  const UnitSpec own=getUnitSpec();
  return differenceIn(increment,incrementUnit,own.prefix,own.unit);
  }


// Tell the target the new value
void ParameterWidget::notifyChange(){
  FXdouble now=value;
  if(target) target->tryHandle(this,FXSEL(SEL_REPLACED,message),&now);
  }


// Set and show the value; an accepted change of unit is told to the target
long ParameterWidget::onCmdSetRealValue(FXObject*,FXSelector sel,void* ptr){
  if(!ptr) return 0;
  const FXdouble v=*static_cast<const FXdouble*>(ptr);
  if(!std::isfinite(v)) return 0;
  const FXbool unitChanged=(FXSELID(sel)==UnitWidget::ID_UNITS_CHANGED);
  value=unitChanged ? v : clampToLimits(v);
  showValue();
  if(unitChanged && !quiet) notifyChange();
  return 1;
  }


// The stored double while the row's own text is shown, else the number typed
long ParameterWidget::onCmdGetRealValue(FXObject*,FXSelector,void* ptr){
  if(!ptr) return 0;
  FXdouble number=value;
  typedValue(number);
  *static_cast<FXdouble*>(ptr)=number;
  return 1;
  }


// True when number lies beyond the limits (fitted being it taken to the
// nearest one) and the row refuses it: in RANGE_REFUSE mode, unless it is
// off by no more than the rounding of that limit's conversion
FXbool ParameterWidget::refusesBeyondLimits(FXdouble number,FXdouble fitted) const {
  if(sameNumber(fitted,number) || rangeMode==RANGE_NEAREST) return FALSE;
  return !beyondByRounding(number,fitted,number<fitted ? lowLimit : highLimit,limitUnit,getUnitSpec());
  }


// The number a text typed and not yet taken would commit: FALSE while the
// field shows its own text, or when the text does not read or the limits
// refuse its number; in RANGE_NEAREST mode the number taken to the limit
FXbool ParameterWidget::typedValue(FXdouble& number) const {
  FXdouble read;
  FXbool plain;
  if(showsOwnText() || readText(contents,read,plain)!=UNITS_OK) return FALSE;
  const FXdouble fitted=clampToLimits(read);
  if(refusesBeyondLimits(read,fitted)) return FALSE;
  number=fitted;
  return TRUE;
  }


// Take a text typed and not yet taken as a commit would, without a beep
// for one that does not read (it then stays, the stored value unchanged)
void ParameterWidget::takeTypedValue(){
  FXdouble number=value;
  if(!typedValue(number)) return;
  const FXbool changed=!sameNumber(number,value);
  value=number;
  showValue();
  if(changed) notifyChange();
  }


// Judge a tentative text within the bound: every character is taken while
// it is typed, the whole text is judged at the commit
FXbool ParameterWidget::acceptsInsertion(const FXString& resulting){
  const FXchar* tentative=resulting.text();
  if((options&TEXTFIELD_LIMITED) && (FXint)wcslen(tentative)>getNumColumns()) return FALSE;
  return !(target && target->tryHandle(this,FXSEL(SEL_VERIFY,message),const_cast<FXchar*>(tentative)));
  }


// Refuse a commit: one beep, nothing changes; on the loss of the focus the
// last value is shown again
long ParameterWidget::refuseCommit(){
  getApp()->beep();
  if(isLeaving()) showLastValue();
  return 0;
  }


// Judge the field's text (or another sender's number) and take it
long ParameterWidget::onCmdCommit(FXObject* sender,FXSelector,void*){
  FXdouble number=value;
  FXbool plain=TRUE;
  const FXbool own=(!sender || sender==this);
  if(own){
    if(showsOwnText()) return 1;
    if(readText(contents,number,plain)!=UNITS_OK) return refuseCommit();
    }
  else{
    sender->tryHandle(this,FXSEL(SEL_COMMAND,ID_GETREALVALUE),&number);
    if(!std::isfinite(number)) return refuseCommit();
    }
  const FXdouble fitted=clampToLimits(number);
  if(refusesBeyondLimits(number,fitted)) return refuseCommit();
  if(!sameNumber(fitted,number)) plain=FALSE;
  const FXbool changed=!sameNumber(fitted,value);
  value=fitted;
  if(!own){
    valueShown=FALSE;
    }
  else if(plain){
    shownText=contents;
    valueShown=TRUE;
    }
  else{
    showValue();
    }
  if(changed) notifyChange();
  return 1;
  }


// Set and show the value, taken to the nearest limit; NaN and the infinities are refused
FXbool ParameterWidget::setValue(FXdouble v,FXbool notify){
  if(!std::isfinite(v)) return FALSE;
  v=clampToLimits(v);
  const FXbool changed=!sameNumber(v,value);
  value=v;
  showValue();
  if(notify && changed) notifyChange();
  return TRUE;
  }


// True for the row's own unit, which needs no conversion
FXbool ParameterWidget::isOwnUnit(FXint prefix,FXint unit) const {
  const UnitSpec own=getUnitSpec();
  return own.prefix==prefix && own.unit==unit && isValidUnitSpec(prefix,unit);
  }


// The value in another unit of the same dimension
FXdouble ParameterWidget::getValueIn(FXint prefix,FXint unit,FXint* status) const {
  const UnitSpec own=getUnitSpec();
  if(isOwnUnit(prefix,unit)){
    if(status) *status=UNITS_OK;
    return value;
    }
  int32_t code=UNITS_OK;
  const FXdouble converted=convertQuantity(value,own.prefix,own.unit,prefix,unit,&code);
  if(status) *status=code;
  return converted;
  }


// Set the value given in another unit of the same dimension
FXbool ParameterWidget::setValueIn(FXdouble v,FXint prefix,FXint unit,FXbool notify){
  if(!std::isfinite(v)) return FALSE;
  const UnitSpec own=getUnitSpec();
  FXdouble converted=v;
  if(!isOwnUnit(prefix,unit)){
    int32_t status=UNITS_OK;
    converted=convertQuantity(v,prefix,unit,own.prefix,own.unit,&status);
    if(status!=UNITS_OK) return FALSE;
    }
  return setValue(converted,notify);
  }


// The row's unit is its unit field's
UnitSpec ParameterWidget::getUnitSpec() const {
  return unitField ? unitField->getUnitSpec() : defaultUnitSpec;
  }


// Change the unit from code as a typed unit would
FXbool ParameterWidget::setUnitSpec(FXint prefix,FXint unit,FXbool notify){
  if(!unitField || !isValidUnitSpec(prefix,unit)) return FALSE;
  const UnitSpec next={prefix,unit};
  // What the user typed and left untaken is the user's value: it is taken
  // first, inside the limits and told, rather than converted unchecked
  takeTypedValue();
  quiet=!notify;
  const FXbool changed=unitField->convertTo(next);
  quiet=FALSE;
  if(!changed) return FALSE;
  if(!unitField->isDimensionless()) unitField->showUnit();
  return TRUE;
  }


// Show another number of significant digits
void ParameterWidget::setPrecision(FXint digits){
  setPrecisionFormat(digits<1 ? getNumColumns()-5 : digits);
  if(showsOwnText()) showValue();
  }


// True for a valid prefixed unit of the row's dimension
FXbool ParameterWidget::fitsRow(FXint prefix,FXint unit) const {
  return isValidUnitSpec(prefix,unit) && sameDimension(unit,getUnitSpec().unit,true);
  }


// Set the limits in any unit of the row's dimension
FXbool ParameterWidget::setRange(FXdouble lo,FXdouble hi,FXint prefix,FXint unit){
  // An infinity may leave a side open, never be the only value allowed
  if(!fitsRow(prefix,unit) || std::isnan(lo) || std::isnan(hi) || lo>hi || lo==HUGE_VAL || hi==-HUGE_VAL) return FALSE;
  limited=TRUE;
  lowLimit=lo;
  highLimit=hi;
  limitUnit.prefix=prefix;
  limitUnit.unit=unit;
  const FXdouble fitted=clampToLimits(value);
  if(!sameNumber(fitted,value)){
    value=fitted;
    showValue();
    }
  return TRUE;
  }


// Get the limits in any unit of the row's dimension
FXbool ParameterWidget::getRange(FXdouble& lo,FXdouble& hi,FXint prefix,FXint unit) const {
  if(!fitsRow(prefix,unit)) return FALSE;
  // Without limits (clearRange and the constructors) they are -inf and inf
  lo=limitIn(lowLimit,limitUnit,prefix,unit);
  hi=limitIn(highLimit,limitUnit,prefix,unit);
  return limited;
  }


// Remove the limits
void ParameterWidget::clearRange(){
  limited=FALSE;
  lowLimit=-HUGE_VAL;
  highLimit=HUGE_VAL;
  limitUnit=defaultUnitSpec;
  }


// Refuse, or take the nearest limit
void ParameterWidget::setRangeMode(FXuint mode){
  rangeMode=(mode==RANGE_NEAREST) ? RANGE_NEAREST : RANGE_REFUSE;
  }


// Limits in the row's current unit
long ParameterWidget::onCmdSetRealRange(FXObject*,FXSelector,void* ptr){
  if(!ptr) return 0;
  const FXdouble* range=static_cast<const FXdouble*>(ptr);
  const UnitSpec own=getUnitSpec();
  return setRange(range[0],range[1],own.prefix,own.unit) ? 1 : 0;
  }


// Answer the limits in the row's current unit
long ParameterWidget::onCmdGetRealRange(FXObject*,FXSelector,void* ptr){
  if(!ptr) return 0;
  FXdouble* range=static_cast<FXdouble*>(ptr);
  rowLimits(range[0],range[1]);
  return 1;
  }


// Set the step in any unit of the row's dimension
FXbool ParameterWidget::setIncrement(FXdouble stepSize,FXint prefix,FXint unit){
  if(!fitsRow(prefix,unit) || !std::isfinite(stepSize) || stepSize<0.0) return FALSE;
  increment=stepSize;
  incrementUnit.prefix=prefix;
  incrementUnit.unit=unit;
  return TRUE;
  }


// Get the step in any unit of the row's dimension
FXbool ParameterWidget::getIncrement(FXdouble& stepSize,FXint prefix,FXint unit) const {
  if(!fitsRow(prefix,unit)) return FALSE;
  if(increment==0.0){
    stepSize=0.0;
    return FALSE;
    }
  stepSize=differenceIn(increment,incrementUnit,prefix,unit);
  return TRUE;
  }


// Step count increments from what the field holds, stopping at the limits
void ParameterWidget::step(FXint count){
  if(!isEditable()){
    getApp()->beep();
    return;
    }
  FXdouble base=value;
  FXbool plain;
  if(!showsOwnText() && readText(contents,base,plain)!=UNITS_OK){
    getApp()->beep();
    return;
    }
  FXdouble lo,hi;
  rowLimits(lo,hi);
  const FXdouble next=FXCLAMP(lo,base+count*rowIncrement(),hi);
  if((count>0 && base>=hi) || (count<0 && base<=lo) || !std::isfinite(next)){
    getApp()->beep();
    return;
    }
  const FXbool changed=!sameNumber(next,value);
  value=next;
  showValue();
  if(changed) notifyChange();
  }


// Up, Down, Page Up and Page Down step when there is an increment
long ParameterWidget::onKeyPress(FXObject* sender,FXSelector sel,void* ptr){
  const FXEvent* event=static_cast<const FXEvent*>(ptr);
  FXint count=0;
  switch(event->code){
    case KEY_Up: case KEY_KP_Up: count=1; break;
    case KEY_Down: case KEY_KP_Down: count=-1; break;
    case KEY_Page_Up: case KEY_KP_Page_Up: count=10; break;
    case KEY_Page_Down: case KEY_KP_Page_Down: count=-10; break;
    }
  if(count==0 || increment==0.0 || (event->state&(CONTROLMASK|ALTMASK)) || !isEnabled()){
    return ModFX_EnterTextField::onKeyPress(sender,sel,ptr);
    }
  flags&=~FLAG_TIP;
  if(target && target->tryHandle(this,FXSEL(SEL_KEYPRESS,message),ptr)) return 1;
  step(count);
  return 1;
  }


// The wheel steps only in the focused field; elsewhere it goes on to the parents
long ParameterWidget::onMouseWheel(FXObject*,FXSelector,void* ptr){
  const FXEvent* event=static_cast<const FXEvent*>(ptr);
  if(!hasFocus() || increment==0.0 || !isEnabled()) return 0;
  const FXint notches=event->code/120;
  if(notches!=0) step(notches);
  return 1;
  }


// Offer only these units in the unit field
FXbool ParameterWidget::setOfferedUnits(const UnitSpec* units,FXint count){
  return unitField ? unitField->setOfferedUnits(units,count) : FALSE;
  }


// Create the row
void ParameterWidget::create(){
  ModFX_EnterTextField::create();
  eachCompanion(unitField,captionLabel,&FXWindow::create);
  }


// Detach the row
void ParameterWidget::detach(){
  ModFX_EnterTextField::detach();
  eachCompanion(unitField,captionLabel,&FXWindow::detach);
  }


// Destroy the row's windows
void ParameterWidget::destroy(){
  ModFX_EnterTextField::destroy();
  eachCompanion(unitField,captionLabel,&FXWindow::destroy);
  }


// Enable the row; a dimensionless unit field stays disabled
void ParameterWidget::enable(){
  ModFX_EnterTextField::enable();
  if(unitField && !unitField->isDimensionless()) unitField->enable();
  if(captionLabel) captionLabel->enable();
  }


// Disable the row
void ParameterWidget::disable(){
  ModFX_EnterTextField::disable();
  eachCompanion(unitField,captionLabel,&FXWindow::disable);
  }


// Show the row
void ParameterWidget::show(){
  ModFX_EnterTextField::show();
  eachCompanion(unitField,captionLabel,&FXWindow::show);
  }


// Hide the row
void ParameterWidget::hide(){
  ModFX_EnterTextField::hide();
  eachCompanion(unitField,captionLabel,&FXWindow::hide);
  }


// Destroy the row's companions, then the field
ParameterWidget::~ParameterWidget(){
  delete unitField;
  delete captionLabel;
  unitField=(UnitWidget*)-1L;
  captionLabel=(FXLabel*)-1L;
  }
