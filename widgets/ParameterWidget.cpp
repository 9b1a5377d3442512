/********************************************************************************
*                                                                               *
*                         P a r a m e t e r   F i e l d                         *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/ParameterWidget.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <langinfo.h>
#include <locale.h>

/*
  Notes:
  - The row is built in the order value, unit field, caption, so the unit
    field is always the value's next sibling and the caption the unit
    field's.  Focus moves along the row in that order after each commit.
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
    process's locale is left alone.  Where it is ',' the value field takes
    and shows ',' and refuses '.', just as it takes '.' and refuses ','
    everywhere else.  A separator other than '.' and ',' counts as '.'.
*/

using namespace FX;

// Map
FXDEFMAP(ParameterWidget) ParameterWidgetMap[]={
  FXMAPFUNC(SEL_COMMAND,ParameterWidget::ID_SETREALVALUE,ParameterWidget::onCmdSetRealValue),
  FXMAPFUNC(SEL_COMMAND,UnitWidget::ID_UNITS_CHANGED,ParameterWidget::onCmdSetRealValue),
  FXMAPFUNC(SEL_COMMAND,ParameterWidget::ID_GETREALVALUE,ParameterWidget::onCmdGetRealValue),
  FXMAPFUNC(SEL_COMMAND,ParameterWidget::ID_COMMIT,ParameterWidget::onCmdCommit),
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


// A real number as it is typed, with the given decimal separator:
// white space, an optional sign, digits with at most one separator, an
// optional exponent, white space; every part may still be missing
bool isRealInProgress(const FXchar* p,FXchar separator){
  while(Ascii::isSpace(*p)) p++;
  if(*p=='+' || *p=='-') p++;
  while(Ascii::isDigit(*p)) p++;
  if(*p==separator) p++;
  while(Ascii::isDigit(*p)) p++;
  if(*p=='e' || *p=='E'){
    p++;
    if(*p=='+' || *p=='-') p++;
    while(Ascii::isDigit(*p)) p++;
    }
  while(Ascii::isSpace(*p)) p++;
  return *p=='\0';
  }

}


// For the object factory
ParameterWidget::ParameterWidget():unitField(NULL),captionLabel(NULL),value(0.0),valueShown(FALSE),precision(1),quiet(FALSE),separator('.'){
  valueFormat[0]='\0';
  }


// Construct the value field and its row
ParameterWidget::ParameterWidget(FXint prefix,FXint unit,const FXchar* caption,FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  ModFX_EnterTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb),unitField(NULL),captionLabel(NULL),value(0.0),valueShown(FALSE),precision(1),quiet(FALSE),separator(localeSeparator()){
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


// Tell the target the new value
void ParameterWidget::notifyChange(){
  FXdouble now=value;
  if(target) target->tryHandle(this,FXSEL(SEL_REPLACED,message),&now);
  }


// Set and show the value; an accepted change of unit is told to the target
long ParameterWidget::onCmdSetRealValue(FXObject*,FXSelector sel,void* ptr){
  if(!ptr) return 0;
  value=*static_cast<const FXdouble*>(ptr);
  showValue();
  if(FXSELID(sel)==UnitWidget::ID_UNITS_CHANGED && !quiet) notifyChange();
  return 1;
  }


// The stored double while the row's own text is shown, else the number typed
long ParameterWidget::onCmdGetRealValue(FXObject* sender,FXSelector sel,void* ptr){
  if(!ptr) return 0;
  if(valueShown && contents==shownText){
    *static_cast<FXdouble*>(ptr)=value;
    return 1;
    }
  if(separator=='.') return FXTextField::onCmdGetRealValue(sender,sel,ptr);
  *static_cast<FXdouble*>(ptr)=std::strtod(swapped(contents,separator).text(),NULL);
  return 1;
  }


// Judge a tentative text within the bound; a real number takes the locale's separator
FXbool ParameterWidget::acceptsInsertion(const FXString& resulting){
  if(separator=='.' || (options&TEXTFIELD_INTEGER) || !(options&TEXTFIELD_REAL)) return ModFX_EnterTextField::acceptsInsertion(resulting);
  const FXchar* tentative=resulting.text();
  if((options&TEXTFIELD_LIMITED) && (FXint)wcslen(tentative)>getNumColumns()) return FALSE;
  if(!isRealInProgress(tentative,separator)) return FALSE;
  return !(target && target->tryHandle(this,FXSEL(SEL_VERIFY,message),const_cast<FXchar*>(tentative)));
  }


// Take the number the sender's text holds; every commit is accepted
long ParameterWidget::onCmdCommit(FXObject* sender,FXSelector,void*){
  FXObject* source=sender ? sender : this;
  FXdouble number=value;
  source->tryHandle(this,FXSEL(SEL_COMMAND,ID_GETREALVALUE),&number);
  if(source==this){
    shownText=contents;
    valueShown=TRUE;
    }
  else{
    valueShown=FALSE;
    }
  if(!sameNumber(number,value)){
    value=number;
    notifyChange();
    }
  return 1;
  }


// Set and show the value
void ParameterWidget::setValue(FXdouble v,FXbool notify){
  const FXbool changed=!sameNumber(v,value);
  value=v;
  showValue();
  if(notify && changed) notifyChange();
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
  const FXdouble converted=convertUnits(value,own.prefix,own.unit,prefix,unit,&code);
  if(status) *status=code;
  return converted;
  }


// Set the value given in another unit of the same dimension
FXbool ParameterWidget::setValueIn(FXdouble v,FXint prefix,FXint unit,FXbool notify){
  const UnitSpec own=getUnitSpec();
  FXdouble converted=v;
  if(!isOwnUnit(prefix,unit)){
    int32_t status=UNITS_OK;
    converted=convertUnits(v,prefix,unit,own.prefix,own.unit,&status);
    if(status!=UNITS_OK || !UnitWidget::keepsNumber(v,unit,own.unit,converted)) return FALSE;
    }
  setValue(converted,notify);
  return TRUE;
  }


// The row's unit is its unit field's
UnitSpec ParameterWidget::getUnitSpec() const {
  return unitField ? unitField->getUnitSpec() : defaultUnitSpec;
  }


// Change the unit from code as a typed unit would
FXbool ParameterWidget::setUnitSpec(FXint prefix,FXint unit,FXbool notify){
  if(!unitField || !isValidUnitSpec(prefix,unit)) return FALSE;
  const UnitSpec next={prefix,unit};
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
  if(valueShown && contents==shownText) showValue();
  }


// Destroy the row's companions, then the field
ParameterWidget::~ParameterWidget(){
  delete unitField;
  delete captionLabel;
  unitField=(UnitWidget*)-1L;
  captionLabel=(FXLabel*)-1L;
  }
