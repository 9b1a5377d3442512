/********************************************************************************
*                                                                               *
*                         P a r a m e t e r   F i e l d                         *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/ParameterWidget.h"
#include "widgets/UnitSchemaSwitch.h"

#include <clocale>
#include <cmath>
#include <cstring>

#include <langinfo.h>
#include <locale.h>

#include <fxkeys.h>

/*
  Notes:
  - The row is built in the order value, unit field, caption, so the unit
    field is always the value's next sibling and the caption the unit
    field's (PARAMETER_CAPTION_BEFORE moves the caption before the value
    once the row is created).  Focus moves along the row in that order
    after each commit, passing over the caption, which takes no focus, and
    over a unit field that is no traversal stop.
  - The parent composite deletes its children first to last and re-reads
    its first child after each delete.  The unit field always comes after
    the parameter field, so deleting it here, before the composite reaches
    it, destroys it exactly once; a caption before the field is gone by
    then, so the destructor deletes the caption only while it is still
    among the parent's children.
  - A read-only value field is painted on the base colour by swapping the
    back colour around the field's own painting, so that a colour the
    program set stays; setEditable draws nothing anew, so the update
    handler repaints a field whose editability changed.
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
  - The arithmetic is ParameterModel's: the judgement of a commit (limits,
    their slack, the mode, the integer rule), the steps on the grid, the
    text fitted to the columns and the reading of a text.  The row keeps
    the model, its two companions and what it last showed behind one
    private pointer, so that the class keeps its size when they change.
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
  FXMAPFUNC(SEL_PAINT,0,ParameterWidget::onPaint),
  FXMAPFUNC(SEL_UPDATE,0,ParameterWidget::onUpdate),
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


// The compound of a prefixed unit; a pair that is no valid unit is the pure
// number, as the unit field takes it for no unit at all
CompoundUnit compoundOfSpec(FXint prefix,FXint unit){
  if(!isValidUnitSpec(prefix,unit)) return compoundOf(0,0);
  return compoundOf(prefix,unit);
  }


// A prefixed unit given by a caller as a compound: an invalid pair stays
// invalid (so that it is refused), (0,0) is the pure number
CompoundUnit callerUnit(FXint prefix,FXint unit){
  if(prefix==0 && unit==0) return compoundOf(0,0);
  CompoundUnit c=compoundOf(prefix,unit);
  if(!isValidUnitSpec(prefix,unit)){
    c.count=1;
    c.factors[0].prefix=prefix;
    c.factors[0].unit=unit;
    c.factors[0].exponent=1;
    }
  return c;
  }


// Convert a value between two compounds: between simple units as
// convertQuantity does, else with convertCompound
FXdouble convertValue(FXdouble v,const CompoundUnit& from,const CompoundUnit& to,int32_t* status){
  // Only compounds the unit system takes (an alias of its own on a simple unit too)
  if(checkCompound(from)!=UNITS_OK || checkCompound(to)!=UNITS_OK){
    if(status) *status=checkCompound(from)!=UNITS_OK ? checkCompound(from) : checkCompound(to);
    return 0.0;
    }
  if(sameCompound(from,to)){
    if(status) *status=UNITS_OK;
    return v;
    }
  // A row in a prefixed unit converts as it always has, the codes of
  // convertQuantity included (an invalid pair, no unit)
  if(from.count==1 && from.factors[0].exponent==1 && from.flags==0 && from.factors[0].unit!=0 &&
     (to.count==0 || (to.count==1 && to.factors[0].exponent==1 && to.factors[0].unit!=0)) && to.flags==0){
    if(to.count==0) return convertQuantity(v,from.factors[0].prefix,from.factors[0].unit,0,0,status);
    return convertQuantity(v,from.factors[0].prefix,from.factors[0].unit,to.factors[0].prefix,to.factors[0].unit,status);
    }
  return convertCompound(v,from,to,status);
  }


// Show the unit field with its row where it takes units (a row of the pure
// number does once units are offered to it), else hide it; enabled as the
// row is, where it takes units
void placeUnitField(FXWindow* row,UnitWidget* unitField){
  if(!unitField) return;
  const FXbool wasShown=unitField->shown();
  if(!unitField->takesUnits()){
    unitField->hide();
    unitField->disable();
    }
  else{
    if(row->shown()) unitField->show();
    if(row->isEnabled()) unitField->enable(); else unitField->disable();
    }
  // Showing a window does not lay its parent out again
  if(unitField->shown()!=wasShown) unitField->recalc();
  }


// Do the same to the row's companions, the unit field, then the caption
// (either may be missing); the call goes through FXWindow's virtual
// function, so each companion's own override runs
void eachCompanion(FXWindow* unitField,FXWindow* captionLabel,void (FXWindow::*operation)()){
  if(unitField) (unitField->*operation)();
  if(captionLabel) (captionLabel->*operation)();
  }

}


// The row's data
struct ParameterWidget::Private {
  ParameterModel model;               // value, unit, limits, increment, text
  UnitWidget    *unitField=nullptr;   // unit field built beside the value; owned
  FXLabel       *captionLabel=nullptr;// caption built after the unit field; owned; may be NULL
  FXString       shownText;           // text the row last showed for the value
  FXbool         valueShown=FALSE;    // the text the row showed stands for the value
  FXbool         quiet=FALSE;         // a unit change from code without notification is under way
  FXbool         paintedEditable=TRUE;// the value field was last drawn as editable
  UnitSchemaSwitch *schemaSwitch=nullptr;// the switch the row is attached to; set by the switch
  };


// For the object factory
ParameterWidget::ParameterWidget():d(new Private){
  }


// Construct the value field and its row
ParameterWidget::ParameterWidget(FXint prefix,FXint unit,const FXchar* caption,FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  ModFX_EnterTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb),d(new Private){
  build(compoundOfSpec(prefix,unit),caption,p,ncols,opts);
  }


// Construct the value field and its row in a compound unit
ParameterWidget::ParameterWidget(const CompoundUnit& unit,const FXchar* caption,FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  ModFX_EnterTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb),d(new Private){
  build(unit,caption,p,ncols,opts);
  }


// Build the row: the unit field decides the unit (one the unit system
// refuses is none at all, the pure number), then the caption
void ParameterWidget::build(const CompoundUnit& unit,const FXchar* caption,FXComposite* p,FXint ncols,FXuint opts){
  setJustify(JUSTIFY_RIGHT);
  d->unitField=new UnitWidget(unit,p,6,this,ID_UNIT_FIELD,FRAME_SUNKEN|FRAME_THICK,0,0,0,0,2,2,2,2);
  d->unitField->setTipText("Enter appropriate units.");
  d->model=ParameterModel(d->unitField->getUnit(),ncols,localeSeparator());
  showValue();
  // A row of the pure number has no unit to show until units are offered
  // to it: its unit field stays hidden, so it takes neither room nor a stop
  // of the focus
  if(!d->unitField->takesUnits()) d->unitField->hide();
  if(caption){
    d->captionLabel=new FXLabel(p,caption,NULL,LABEL_NORMAL,0,0,0,0,2,2,2,2);
    }
  if(opts&PARAMETER_UNIT_NO_TAB) d->unitField->setTraversalStop(FALSE);
  }


// The model follows the unit field's unit
void ParameterWidget::syncUnit(){
  if(!d->unitField) return;
  const CompoundUnit now=d->unitField->getUnit();
  if(!sameCompound(now,d->model.getUnit()) || now.alias!=d->model.getUnit().alias) d->model.setUnitAndValue(now,d->model.getValue());
  }


// Show the value, in at most as many characters as the field has columns;
// the text now stands for it
void ParameterWidget::showValue(){
  d->model.setColumns(getNumColumns());
  const FXString text=d->model.text();
  setText(text);
  d->shownText=text;
  d->valueShown=TRUE;
  }


// Show the text the row last showed for its value again
void ParameterWidget::showLastValue(){
  if(d->valueShown){
    setText(d->shownText);
    return;
    }
  showValue();
  }


// True while the field shows the text the row itself showed for its value
FXbool ParameterWidget::showsOwnText() const {
  return d->valueShown && contents==d->shownText;
  }


// Tell the target the new value
void ParameterWidget::notifyChange(){
  FXdouble now=d->model.getValue();
  if(target) target->tryHandle(this,FXSEL(SEL_REPLACED,message),&now);
  }


// Set and show the value; an accepted change of unit is told to the target
long ParameterWidget::onCmdSetRealValue(FXObject*,FXSelector sel,void* ptr){
  if(!ptr) return 0;
  const FXdouble v=*static_cast<const FXdouble*>(ptr);
  if(!std::isfinite(v)) return 0;
  const FXbool unitChanged=(FXSELID(sel)==UnitWidget::ID_UNITS_CHANGED);
  if(unitChanged && d->unitField){
    d->model.setUnitAndValue(d->unitField->getUnit(),v);
    }
  else{
    d->model.setValue(v);
    }
  showValue();
  if(unitChanged && !d->quiet) notifyChange();
  return 1;
  }


// The stored double while the row's own text is shown, else the number typed
long ParameterWidget::onCmdGetRealValue(FXObject*,FXSelector,void* ptr){
  if(!ptr) return 0;
  FXdouble number=d->model.getValue();
  typedValue(number);
  *static_cast<FXdouble*>(ptr)=number;
  return 1;
  }


// The number a text typed and not yet taken would commit: FALSE while the
// field shows its own text, or when the text does not read or the row
// refuses its number
FXbool ParameterWidget::typedValue(FXdouble& number) const {
  FXdouble taken;
  FXbool asTyped;
  if(showsOwnText() || d->model.checkCommittedText(contents.text(),taken,asTyped)!=ParameterModel::JUDGE_TAKEN) return FALSE;
  number=taken;
  return TRUE;
  }


// Take a text typed and not yet taken as a commit would, without a beep
// for one that does not read (it then stays, the stored value unchanged)
void ParameterWidget::takeTypedValue(){
  FXdouble number=d->model.getValue();
  if(!typedValue(number)) return;
  const FXbool changed=!sameNumber(number,d->model.getValue());
  d->model.setValue(number);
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
  // One refused text rings one bell, however the focus then leaves
  if(!isRepeatedRefusal()) getApp()->beep();
  if(isLeaving()) showLastValue();
  return 0;
  }


// Judge the field's text (or another sender's number) and take it
long ParameterWidget::onCmdCommit(FXObject* sender,FXSelector,void*){
  FXdouble taken=d->model.getValue();
  FXbool asTyped=FALSE;
  const FXbool own=(!sender || sender==this);
  if(own){
    if(showsOwnText()) return 1;
    if(d->model.checkCommittedText(contents.text(),taken,asTyped)!=ParameterModel::JUDGE_TAKEN) return refuseCommit();
    }
  else{
    FXdouble number=d->model.getValue();
    sender->tryHandle(this,FXSEL(SEL_COMMAND,ID_GETREALVALUE),&number);
    if(d->model.checkCommittedValue(number,taken)!=ParameterModel::JUDGE_TAKEN) return refuseCommit();
    }
  const FXbool changed=!sameNumber(taken,d->model.getValue());
  d->model.setValue(taken);
  if(!own){
    d->valueShown=FALSE;
    }
  else if(asTyped && d->model.getDecimals()<0){
    d->shownText=contents;
    d->valueShown=TRUE;
    }
  else{
    // Fixed decimals show as they do at start: 0.12 typed shows 0.120
    showValue();
    }
  if(changed) notifyChange();
  return 1;
  }


// Set and show the value, taken inside the limits; NaN and the infinities are refused
FXbool ParameterWidget::setValue(FXdouble v,FXbool notify){
  if(!std::isfinite(v)) return FALSE;
  const FXdouble before=d->model.getValue();
  d->model.setValue(v);
  showValue();
  if(notify && !sameNumber(before,d->model.getValue())) notifyChange();
  return TRUE;
  }


// The value in the row's unit
FXdouble ParameterWidget::getValue() const {
  return d->model.getValue();
  }


// The value in another unit of the same dimension
FXdouble ParameterWidget::getValueIn(FXint prefix,FXint unit,FXint* status) const {
  int32_t code=UNITS_OK;
  const FXdouble converted=convertValue(d->model.getValue(),d->model.getUnit(),callerUnit(prefix,unit),&code);
  if(status) *status=code;
  return converted;
  }


// Set the value given in another unit of the same dimension
FXbool ParameterWidget::setValueIn(FXdouble v,FXint prefix,FXint unit,FXbool notify){
  if(!std::isfinite(v)) return FALSE;
  const CompoundUnit from=callerUnit(prefix,unit);
  if(!d->model.isCompatibleUnit(from)) return FALSE;
  int32_t status=UNITS_OK;
  const FXdouble converted=convertValue(v,from,d->model.getUnit(),&status);
  if(status!=UNITS_OK) return FALSE;
  return setValue(converted,notify);
  }


// The value in the coherent SI unit
FXdouble ParameterWidget::getValueSI(FXint* status) const {
  return d->model.getValueSI(status);
  }


// Set the value given in the coherent SI unit
FXbool ParameterWidget::setValueSI(FXdouble v,FXbool notify){
  if(!std::isfinite(v)) return FALSE;
  int32_t status=UNITS_OK;
  const FXdouble converted=convertValue(v,ParameterModel::coherentUnit(d->model.getUnit()),d->model.getUnit(),&status);
  if(status!=UNITS_OK) return FALSE;
  return setValue(converted,notify);
  }


// The row's unit is its unit field's
UnitSpec ParameterWidget::getUnitSpec() const {
  return d->unitField ? d->unitField->getUnitSpec() : defaultUnitSpec;
  }


// The row's unit as a compound
CompoundUnit ParameterWidget::getUnit() const {
  return d->model.getUnit();
  }


// Change the unit to a compound from code as a chosen unit would
FXbool ParameterWidget::setUnit(const CompoundUnit& unit,FXbool notify){
  if(!d->unitField || checkCompound(unit)!=UNITS_OK) return FALSE;
  takeTypedValue();
  if(sameCompound(unit,d->model.getUnit())) return d->model.isCompatibleUnit(unit);
  d->quiet=!notify;
  const FXbool changed=d->unitField->convertToUnit(unit);
  d->quiet=FALSE;
  if(!changed) return FALSE;
  syncUnit();
  if(d->unitField->takesUnits()) d->unitField->showUnit();
  return TRUE;
  }


// The value in a compound of the row's dimension
FXdouble ParameterWidget::getValueIn(const CompoundUnit& unit,FXint* status) const {
  int32_t code=UNITS_OK;
  const FXdouble converted=convertValue(d->model.getValue(),d->model.getUnit(),unit,&code);
  if(status) *status=code;
  return code==UNITS_OK ? converted : 0.0;
  }


// Set the value given in a compound of the row's dimension
FXbool ParameterWidget::setValueIn(FXdouble v,const CompoundUnit& unit,FXbool notify){
  if(!std::isfinite(v)) return FALSE;
  int32_t status=UNITS_OK;
  const FXdouble converted=convertValue(v,unit,d->model.getUnit(),&status);
  if(status!=UNITS_OK) return FALSE;
  return setValue(converted,notify);
  }


// Limits in a compound of the row's dimension
FXbool ParameterWidget::setRange(FXdouble lo,FXdouble hi,const CompoundUnit& unit){
  const FXdouble before=d->model.getValue();
  if(!d->model.setRange(lo,hi,unit)) return FALSE;
  if(!sameNumber(before,d->model.getValue())) showValue();
  return TRUE;
  }


// The limits in a compound of the row's dimension
FXbool ParameterWidget::getRange(FXdouble& lo,FXdouble& hi,const CompoundUnit& unit) const {
  return d->model.getRange(lo,hi,unit);
  }


// The step in a compound of the row's dimension
FXbool ParameterWidget::setIncrement(FXdouble stepSize,const CompoundUnit& unit){
  return d->model.setIncrement(stepSize,unit);
  }


// The step in a compound of the row's dimension
FXbool ParameterWidget::getIncrement(FXdouble& stepSize,const CompoundUnit& unit) const {
  return d->model.getIncrement(stepSize,unit);
  }


// Offer only these compounds
FXbool ParameterWidget::setOfferedCompounds(const CompoundUnit* units,FXint count){
  if(count<0 || (count>0 && !units) || !d->unitField) return FALSE;
  if(!d->unitField->setOfferedCompounds(units,count)) return FALSE;
  placeUnitField(this,d->unitField);
  return TRUE;
  }


// The style of the unit texts
FXbool ParameterWidget::setUnitStyle(FXint style){
  return d->unitField ? d->unitField->setUnitStyle(style) : FALSE;
  }


// The style of the unit texts
FXint ParameterWidget::getUnitStyle() const {
  return d->unitField ? d->unitField->getUnitStyle() : UNITS_STYLE_ASCII;
  }


// Change the unit from code as a typed unit would
FXbool ParameterWidget::setUnitSpec(FXint prefix,FXint unit,FXbool notify){
  if(!d->unitField || !isValidUnitSpec(prefix,unit)) return FALSE;
  const UnitSpec next={prefix,unit};
  // What the user typed and left untaken is the user's value: it is taken
  // first, inside the limits and told, rather than converted unchecked
  takeTypedValue();
  // The row's own unit is always its own, offered or not
  if(sameCompound(compoundOf(prefix,unit),d->model.getUnit())) return TRUE;
  d->quiet=!notify;
  const FXbool changed=d->unitField->convertTo(next);
  d->quiet=FALSE;
  if(!changed) return FALSE;
  syncUnit();
  if(d->unitField->takesUnits()) d->unitField->showUnit();
  return TRUE;
  }


// Show another number of significant digits
FXbool ParameterWidget::setPrecision(FXint digits){
  const FXbool own=showsOwnText();
  d->model.setColumns(getNumColumns());
  if(!d->model.setPrecision(digits)) return FALSE;
  if(own) showValue();
  return TRUE;
  }


// The significant digits shown, at most
FXint ParameterWidget::getPrecision() const {
  return d->model.getPrecision();
  }


// Show a fixed number of decimals
FXbool ParameterWidget::setDecimals(FXint n){
  const FXbool own=showsOwnText();
  if(!d->model.setDecimals(n)) return FALSE;
  if(own) showValue();
  return TRUE;
  }


// The digits after the separator, or -1
FXint ParameterWidget::getDecimals() const {
  return d->model.getDecimals();
  }


// Whole numbers only, on a row of the pure number
FXbool ParameterWidget::setInteger(FXbool whole){
  const FXbool own=showsOwnText();
  const FXdouble before=d->model.getValue();
  if(!d->model.setInteger(whole)) return FALSE;
  if(own || !sameNumber(before,d->model.getValue())) showValue();
  return TRUE;
  }


// TRUE on an integer row
FXbool ParameterWidget::isInteger() const {
  return d->model.isInteger();
  }


// The row's arithmetic
const ParameterModel& ParameterWidget::getModel() const {
  return d->model;
  }


// The decimal separator of the field
FXchar ParameterWidget::getDecimalSeparator() const {
  return d->model.getSeparator();
  }


// Set the limits in any unit of the row's dimension
FXbool ParameterWidget::setRange(FXdouble lo,FXdouble hi,FXint prefix,FXint unit){
  const FXdouble before=d->model.getValue();
  if(!d->model.setRange(lo,hi,callerUnit(prefix,unit))) return FALSE;
  if(!sameNumber(before,d->model.getValue())) showValue();
  return TRUE;
  }


// Get the limits in any unit of the row's dimension
FXbool ParameterWidget::getRange(FXdouble& lo,FXdouble& hi,FXint prefix,FXint unit) const {
  return d->model.getRange(lo,hi,callerUnit(prefix,unit));
  }


// Remove the limits
void ParameterWidget::clearRange(){
  d->model.clearRange();
  }


// TRUE with limits
FXbool ParameterWidget::hasRange() const {
  return d->model.hasRange();
  }


// Refuse, or take the nearest limit
FXbool ParameterWidget::setRangeMode(FXuint mode){
  return d->model.setRangeMode(mode);
  }


// RANGE_REFUSE or RANGE_NEAREST
FXuint ParameterWidget::getRangeMode() const {
  return d->model.getRangeMode();
  }


// Limits in the row's current unit
long ParameterWidget::onCmdSetRealRange(FXObject*,FXSelector,void* ptr){
  if(!ptr) return 0;
  const FXdouble* range=static_cast<const FXdouble*>(ptr);
  const FXdouble before=d->model.getValue();
  if(!d->model.setRange(range[0],range[1],d->model.getUnit())) return 0;
  if(!sameNumber(before,d->model.getValue())) showValue();
  return 1;
  }


// Answer the limits in the row's current unit
long ParameterWidget::onCmdGetRealRange(FXObject*,FXSelector,void* ptr){
  if(!ptr) return 0;
  FXdouble* range=static_cast<FXdouble*>(ptr);
  d->model.limits(range[0],range[1]);
  return 1;
  }


// Set the step in any unit of the row's dimension
FXbool ParameterWidget::setIncrement(FXdouble stepSize,FXint prefix,FXint unit){
  return d->model.setIncrement(stepSize,callerUnit(prefix,unit));
  }


// Get the step in any unit of the row's dimension
FXbool ParameterWidget::getIncrement(FXdouble& stepSize,FXint prefix,FXint unit) const {
  return d->model.getIncrement(stepSize,callerUnit(prefix,unit));
  }


// Step count increments from what the field holds, on the grid, stopping at
// the limits
void ParameterWidget::step(FXint count){
  if(!isEditable()){
    getApp()->beep();
    return;
    }
  FXdouble base=d->model.getValue();
  FXbool plain;
  if(!showsOwnText() && d->model.read(contents.text(),base,plain)!=UNITS_OK){
    getApp()->beep();
    return;
    }
  FXdouble next;
  if(!d->model.stepFrom(base,count,next)){
    getApp()->beep();
    return;
    }
  const FXbool changed=!sameNumber(next,d->model.getValue());
  d->model.setValue(next);
  showValue();
  if(changed) notifyChange();
  }


// Up, Down, Page Up and Page Down step when there is an increment; with
// Ctrl, Up and Down step ten times
long ParameterWidget::onKeyPress(FXObject* sender,FXSelector sel,void* ptr){
  const FXEvent* event=static_cast<const FXEvent*>(ptr);
  FXint count=0;
  FXbool tenfold=FALSE;
  switch(event->code){
    case KEY_Up: case KEY_KP_Up: count=1; tenfold=TRUE; break;
    case KEY_Down: case KEY_KP_Down: count=-1; tenfold=TRUE; break;
    case KEY_Page_Up: case KEY_KP_Page_Up: count=10; break;
    case KEY_Page_Down: case KEY_KP_Page_Down: count=-10; break;
    }
  if(event->state&CONTROLMASK){
    if(!tenfold) count=0;
    count*=10;
    }
  if(!isEnabled()) return ModFX_EnterTextField::onKeyPress(sender,sel,ptr);
  // Ctrl+Shift+C copies the value with its unit
  if((event->code==KEY_C || event->code==KEY_c) && (event->state&CONTROLMASK) && (event->state&SHIFTMASK) && !(event->state&ALTMASK)){
    flags&=~FLAG_TIP;
    if(target && target->tryHandle(this,FXSEL(SEL_KEYPRESS,message),ptr)) return 1;
    copyValueWithUnit();
    return 1;
    }
  // Alt+Down and F4 open the unit list, in the unit field
  const FXbool listKey=(event->code==KEY_F4 && !(event->state&(CONTROLMASK|ALTMASK))) ||
                       ((event->code==KEY_Down || event->code==KEY_KP_Down) && (event->state&ALTMASK));
  if(listKey && d->unitField && d->unitField->shown() && d->unitField->isEnabled()){
    flags&=~FLAG_TIP;
    if(target && target->tryHandle(this,FXSEL(SEL_KEYPRESS,message),ptr)) return 1;
    d->unitField->setFocus();
    d->unitField->showUnitList();
    return 1;
    }
  if(count==0 || !d->model.hasIncrement() || (event->state&ALTMASK)){
    return ModFX_EnterTextField::onKeyPress(sender,sel,ptr);
    }
  flags&=~FLAG_TIP;
  if(target && target->tryHandle(this,FXSEL(SEL_KEYPRESS,message),ptr)) return 1;
  step(count);
  return 1;
  }


// The wheel steps only in the focused field, ten steps a notch with Ctrl;
// elsewhere it goes on to the parents
long ParameterWidget::onMouseWheel(FXObject*,FXSelector,void* ptr){
  const FXEvent* event=static_cast<const FXEvent*>(ptr);
  if(!hasFocus() || !d->model.hasIncrement() || !isEnabled()) return 0;
  FXint notches=event->code/120;
  if(event->state&CONTROLMASK) notches*=10;
  if(notches!=0) step(notches);
  return 1;
  }


// The unit field as a stop of traversal, or not
void ParameterWidget::setUnitFieldTabStop(FXbool stop){
  if(d->unitField) d->unitField->setTraversalStop(stop ? TRUE : FALSE);
  }


// TRUE when the unit field is a stop
FXbool ParameterWidget::isUnitFieldTabStop() const {
  return d->unitField ? d->unitField->isTraversalStop() : FALSE;
  }


// The value with its unit on the clipboard, as one text
void ParameterWidget::copyValueWithUnit(){
  FXString text=d->model.text();
  if(!d->model.isPureNumber()){
    char unitText[COMPOUND_TEXT_SIZE];
    if(formatCompound(d->model.getUnit(),getUnitStyle(),unitText,(int32_t)sizeof(unitText))>0){
      text.append(' ');
      text.append(unitText);
      }
    }
  FXDragType types[4]={stringType,textType,utf8Type,utf16Type};
  if(acquireClipboard(types,4)){
    clipped=text;
    }
  }


// A value field that is not editable is drawn on the base colour
long ParameterWidget::onPaint(FXObject* sender,FXSelector sel,void* ptr){
  d->paintedEditable=isEditable();
  if(isEditable()) return ModFX_EnterTextField::onPaint(sender,sel,ptr);
  const FXColor own=backColor;
  backColor=getApp()->getBaseColor();
  const long painted=ModFX_EnterTextField::onPaint(sender,sel,ptr);
  backColor=own;
  return painted;
  }


// The toolkit's update: setEditable draws nothing anew, so a field whose
// editability changed since it was drawn is drawn again
long ParameterWidget::onUpdate(FXObject* sender,FXSelector sel,void* ptr){
  if(isEditable()!=d->paintedEditable){
    d->paintedEditable=isEditable();
    update();
    }
  return ModFX_EnterTextField::onUpdate(sender,sel,ptr);
  }


// Offer only these units in the unit field
FXbool ParameterWidget::setOfferedUnits(const UnitSpec* units,FXint count){
  if(count<0 || (count>0 && !units) || !d->unitField) return FALSE;
  if(!d->unitField->setOfferedUnits(units,count)) return FALSE;
  placeUnitField(this,d->unitField);
  return TRUE;
  }


// The unit field
UnitWidget* ParameterWidget::getUnitField() const {
  return d->unitField;
  }


// The caption, or NULL
FXLabel* ParameterWidget::getCaptionLabel() const {
  return d->captionLabel;
  }


// Create the row
void ParameterWidget::create(){
  ModFX_EnterTextField::create();
  eachCompanion(d->unitField,d->captionLabel,&FXWindow::create);
  // FOX 1.6 has no linkBefore, and reparent refuses a window whose parent
  // is created while it is not: the caption moves before the field once
  // both are created
  if((options&PARAMETER_CAPTION_BEFORE) && d->captionLabel && getPrev()!=d->captionLabel){
    d->captionLabel->reparent(getParent(),this);
    }
  }


// Detach the row
void ParameterWidget::detach(){
  ModFX_EnterTextField::detach();
  eachCompanion(d->unitField,d->captionLabel,&FXWindow::detach);
  }


// Destroy the row's windows
void ParameterWidget::destroy(){
  ModFX_EnterTextField::destroy();
  eachCompanion(d->unitField,d->captionLabel,&FXWindow::destroy);
  }


// Enable the row; a unit field that takes no units stays disabled
void ParameterWidget::enable(){
  ModFX_EnterTextField::enable();
  if(d->unitField && d->unitField->takesUnits()) d->unitField->enable();
  if(d->captionLabel) d->captionLabel->enable();
  }


// Disable the row
void ParameterWidget::disable(){
  ModFX_EnterTextField::disable();
  eachCompanion(d->unitField,d->captionLabel,&FXWindow::disable);
  }


// Show the row; a unit field that takes no units (the pure number's, until
// units are offered) stays hidden
void ParameterWidget::show(){
  ModFX_EnterTextField::show();
  if(d->unitField && d->unitField->takesUnits()) d->unitField->show();
  if(d->captionLabel) d->captionLabel->show();
  }


// Hide the row
void ParameterWidget::hide(){
  ModFX_EnterTextField::hide();
  eachCompanion(d->unitField,d->captionLabel,&FXWindow::hide);
  }


// Destroy the row's companions, then the field
// The switch the row is attached to
UnitSchemaSwitch* ParameterWidget::getSchemaSwitch() const {
  return d->schemaSwitch;
  }


// Set by the switch on attach and detach
void ParameterWidget::setSchemaSwitch(UnitSchemaSwitch* owner){
  d->schemaSwitch=owner;
  }


// The switch forgets the row before anything of it goes
ParameterWidget::~ParameterWidget(){
  if(d->schemaSwitch) d->schemaSwitch->detach(this);
  delete d->unitField;
  // A caption put before the field is deleted by the parent before the
  // field when the parent goes: it is deleted here only while it is still
  // among the parent's children
  FXbool captionThere=FALSE;
  for(FXWindow* child=getParent() ? getParent()->getFirst() : NULL; child && d->captionLabel; child=child->getNext()){
    if(child==d->captionLabel){ captionThere=TRUE; break; }
    }
  if(captionThere) delete d->captionLabel;
  delete d;
  d=(Private*)-1L;
  }
