/********************************************************************************
*                                                                               *
*                              U n i t   F i e l d                              *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/UnitWidget.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <fxkeys.h>

#include "widgets/UnitList.h"

#include <unordered_map>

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
    its unit is accepted before recognition, so that passing through the
    field never reads, converts or tells the target anything.  A commit that recognises the current
    unit is accepted without converting: a unit with an offset (degC) would
    otherwise gain a rounding error on every pass.
  - The unit is a CompoundUnit; a simple unit is count 1, exponent 1, and
    converts as convertQuantity converts it (convertCompound does that), so
    the prefixed-unit calls give the same results they always gave.
  - Offered units that leave out the current unit keep it: it stays first
    in the list and accepted (currentKept) until the unit changes.
  - A field of the number's dimension (slots 0 to 8 all 0: the pure number,
    %, ppm) holds the pure number as a unit of its own, count 0, which
    isValidCompound leaves out; such a field always offers the pure number
    beside its offered units, so that a row changed to % can come back.  A
    field in the pure number without offered units takes no units at all:
    it stays empty and disabled until units are offered.  Plane and solid
    angles are dimensions like any other (slots 7 and 8).
  - Whether the field takes units (live) is decided when it is built and
    when units are offered, never by a change of unit: a field whose
    offered units were taken away while it was in % keeps taking units
    after the user chose the pure number again, so that the field the user
    is working in never vanishes under the keyboard.
  - A field that takes no units is disabled when built and whenever its
    offered units go; offered units enable it when it did not take units
    before (a field that took units already keeps its state).  The row
    enables its unit field only where it takes units, and gives it the
    row's own state when units are offered.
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
  - A field given a kind (setUnitRules) lists the units the built-in unit
    systems' rules and its schema's give a row of that kind in its unit, so
    that the list always holds the unit each system would show.  The field
    knows no row and no switch: a UnitSchemaSwitch hands the field of each
    of its rows the row's kind and its current schema, and itself as the
    width group.  A new schema alone does not measure the field again: the
    switch puts the row into that schema's unit, which the field then
    measures for if it is a new line, so a switch of n rows measures no
    field that keeps its lines.
  - Widths: measuring every line's text with the font is costly (Xft), so
    the field keeps the width it measured (ownWidth) with the lines it
    measured, and measures again only when its texts can have changed: a
    change of unit to one that is not among the lines measured, of the
    offered units, quantity, style, font or columns, or of the switch it
    belongs to.
  - Aligned forms: the created fields that take units and share a group
    are as wide as the widest of them: the fields of one parent are a
    group, and a width group (a switch's, for its rows) joins the groups of
    its fields' parents (a union of groups, worked out with a map from each
    parent or width group to the one it was joined to).  Every field is on one list (first, next),
    and every change of a field's own width, a field created or destroyed,
    moves a generation on; the first field asked after that works out the
    width of every group in one pass over the list, so a layout of n rows
    costs n, not n squared.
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


// What the field keeps
struct UnitWidget::Internals {
  CompoundUnit              unit;           // Current unit
  FXint                     quantity;       // What the list offers, a quantityTable row
  FXint                     style;          // UNITS_STYLE_ASCII or UNITS_STYLE_UTF8
  FXbool                    dimensionless;  // Unit is of the pure number's dimension (the number, %, ppm)
  FXbool                    live;           // Takes units: decided when built and when units are offered
  FXbool                    currentKept;    // Current unit is offered beside the offered units
  UnitList                 *unitList;       // Popup list of the units; built when first opened, owned
  std::vector<CompoundUnit> offered;        // Units offered, in order; empty offers every unit
  std::vector<UnitSpec>     offeredSpecs;   // The same as prefixed units, (0,0) for a compound
  FXint                     ownWidth;       // Width measured for the lines; -1 to measure again
  FXFont                   *widthFont;      // Font it was measured with
  FXint                     widthColumns;   // Columns it was measured with
  std::vector<CompoundUnit> measured;       // The lines it was measured for
  FXint                     groupWidth;     // Width of the field's group
  FXuint                    groupGeneration;// Generation the group width belongs to
  FXObject                 *widthGroup;     // Width group beside the parent's, or NULL; a key only
  FXint                     ruleKind;       // Kind whose rules' units the list shows; -1 for none
  const UnitSchema         *ruleSchema;     // Schema whose rule's unit it shows beside the built-in ones'
  UnitWidget               *previous;       // The list of every field
  UnitWidget               *next;
  Internals():unit(compoundOf(0,0)),quantity(QUANTITY_NONE),style(UNITS_STYLE_ASCII),dimensionless(TRUE),live(FALSE),currentKept(FALSE),unitList(NULL),ownWidth(-1),widthFont(NULL),widthColumns(0),groupWidth(0),groupGeneration(0),widthGroup(NULL),ruleKind(-1),ruleSchema(NULL),previous(NULL),next(NULL){}
  };


namespace {

// Every unit field, for the widths of their groups
UnitWidget* firstField=NULL;

// Moves on whenever a field's own width may have changed
FXuint widthGeneration=1;

}


namespace {

// A compound that is one prefixed unit to the first power
FXbool isSimpleUnit(const CompoundUnit& unit){
  return unit.count==1 && unit.factors[0].unit!=0 && unit.factors[0].exponent==1 && unit.alias==0 && (unit.flags&COMPOUND_INTERVAL)==0;
  }


// A compound the unit system takes, other than the pure number
FXbool isValidCompound(const CompoundUnit& unit){
  return checkCompound(unit)==UNITS_OK && 0<unit.count;
  }


// The dimension of the pure number, all ten slots 0: the number, %, ppm; not an angle
FXbool isNumberDimension(const CompoundUnit& unit){
  return compoundDimension(unit)==DimensionVector{};
  }


// The pure number, count 0, as a field of its dimension takes it
FXbool isPureNumber(const CompoundUnit& unit){
  return unit.count==0 && unit.alias==0 && unit.flags==0;
  }


// Both of one dimension, in all ten slots as convertCompound compares them:
// angles told apart
FXbool sameDimensions(const CompoundUnit& a,const CompoundUnit& b){
  return compoundDimension(a)==compoundDimension(b);
  }


// The same compound, written the same way: the same prefix rows (Km is not
// km) and alias
FXbool sameWritten(const CompoundUnit& a,const CompoundUnit& b){
  if(!sameCompound(a,b) || a.alias!=b.alias) return FALSE;
  for(FXint i=0; i<a.count; i++){
    if(a.factors[i].prefix!=b.factors[i].prefix) return FALSE;
    }
  return TRUE;
  }

}


// For the object factory
UnitWidget::UnitWidget():data(new Internals){
  link();
  }


// Construct for the prefixed unit (prefix,unit)
UnitWidget::UnitWidget(FXint prefix,FXint unit,FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  ModFX_EnterTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb),data(new Internals){
  link();
  build(isValidUnitSpec(prefix,unit) ? compoundOf(prefix,unit) : compoundOf(0,0));
  }


// Construct for a compound unit
UnitWidget::UnitWidget(const CompoundUnit& unit,FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  ModFX_EnterTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb),data(new Internals){
  link();
  build(isValidCompound(unit) ? unit : compoundOf(0,0));
  }


// Join the list of every field
void UnitWidget::link(){
  data->next=firstField;
  if(firstField) firstField->data->previous=this;
  firstField=this;
  widthGeneration++;
  }


// The field's lines may have changed: measure again when next asked
void UnitWidget::unitsChanged(){
  data->ownWidth=-1;
  widthGeneration++;
  recalc();
  }


// Adopt the unit the field is built with
void UnitWidget::build(const CompoundUnit& unit){
  data->unit=unit;
  data->quantity=quantityOf(unit);
  data->dimensionless=isNumberDimension(unit);
  data->live=!(data->dimensionless && unit.count==0);
  setText(FXString::null);
  if(takesUnits())
    showUnit();
  else
    disable();
  }


// A unit the field can hold: one the unit system takes, or in a field of
// the number's dimension the pure number
FXbool UnitWidget::holdsUnit(const CompoundUnit& unit) const {
  return isValidCompound(unit) || (data->dimensionless && isPureNumber(unit));
  }


// Take units or not: a field that comes to take them is enabled, one that
// takes none is disabled
void UnitWidget::setLive(FXbool live){
  if(live && !data->live) enable();
  if(!live) disable();
  data->live=live;
  }


// False only in the pure number without offered units, as the field was
// built or its units were last offered
FXbool UnitWidget::takesUnits() const {
  return data->live;
  }


// The current prefixed unit, (0,0) for a compound
UnitSpec UnitWidget::getUnitSpec() const {
  if(!isSimpleUnit(data->unit)) return defaultUnitSpec;
  UnitSpec spec={data->unit.factors[0].prefix,data->unit.factors[0].unit};
  return spec;
  }


// The current unit
CompoundUnit UnitWidget::getUnit() const {
  return data->unit;
  }


// True for the pure number's dimension (the number, %, ppm)
bool UnitWidget::isDimensionless() const {
  return data->dimensionless;
  }


// Show the symbols of the current unit
void UnitWidget::showUnit(){
  setText(UnitList::unitText(data->unit,data->style));
  }


// Convert the target's value into next and adopt next
FXbool UnitWidget::convertTo(UnitSpec next){
  if(!isValidUnitSpec(next.prefix,next.unit)) return FALSE;
  return convertToUnit(compoundOf(next.prefix,next.unit));
  }


// Convert the target's value into next and adopt next
FXbool UnitWidget::convertToUnit(const CompoundUnit& next){
  if(!takesUnits() || !holdsUnit(next)) return FALSE;
  if(sameWritten(next,data->unit)) return TRUE;
  if(!sameDimensions(next,data->unit) || !isOfferedUnit(next)) return FALSE;
  if(sameCompound(next,data->unit) && !(isSimpleUnit(next) && isSimpleUnit(data->unit))){   // kW*h for kWh: the same unit, written otherwise
    data->unit=next;
    return TRUE;
    }
  FXdouble current=0.0;
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,ID_GETREALVALUE),&current);
  int32_t status=UNITS_OK;
  FXdouble converted=convertCompound(current,data->unit,next,&status);
  if(status!=UNITS_OK) return FALSE;
  data->unit=next;
  data->currentKept=FALSE;
  widthGeneration++;    // the group measures again if the unit is a new line
  recalc();
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,ID_UNITS_CHANGED),&converted);
  return TRUE;
  }


// Change to unit, converting through the target with notify
FXbool UnitWidget::setUnit(const CompoundUnit& unit,FXbool notify){
  if(!takesUnits() || !holdsUnit(unit)) return FALSE;
  if(sameWritten(unit,data->unit)) return TRUE;
  if(!sameDimensions(unit,data->unit) || !isOfferedUnit(unit)) return FALSE;
  if(notify){
    if(!convertToUnit(unit)) return FALSE;
    }
  else{
    data->unit=unit;
    data->currentKept=FALSE;
    widthGeneration++;    // the group measures again if the unit is a new line
    recalc();
    }
  showUnit();
  return TRUE;
  }


// Offer only these prefixed units
FXbool UnitWidget::setOfferedUnits(const UnitSpec* units,FXint count){
  if(count<0 || (!units && 0<count)) return FALSE;
  if(count==0) return setOfferedCompounds(NULL,0);
  std::vector<CompoundUnit> compounds;
  for(FXint i=0; i<count; i++){
    if(!isValidUnitSpec(units[i].prefix,units[i].unit)) return FALSE;
    compounds.push_back(compoundOf(units[i].prefix,units[i].unit));
    }
  return setOfferedCompounds(compounds.data(),count);
  }


// Offer only these units
FXbool UnitWidget::setOfferedCompounds(const CompoundUnit* units,FXint count){
  if(count<0 || (!units && 0<count)) return FALSE;
  if(count==0){
    data->offered.clear();
    data->offeredSpecs.clear();
    data->currentKept=FALSE;
    setLive(!(data->dimensionless && data->unit.count==0));
    unitsChanged();
    return TRUE;
    }
  for(FXint i=0; i<count; i++){
    if(!holdsUnit(units[i]) || !sameDimensions(units[i],data->unit)) return FALSE;
    }
  data->offered.assign(units,units+count);
  data->offeredSpecs.clear();
  data->currentKept=TRUE;
  for(FXint i=0; i<count; i++){
    UnitSpec spec=defaultUnitSpec;
    if(isSimpleUnit(units[i])){
      spec.prefix=units[i].factors[0].prefix;
      spec.unit=units[i].factors[0].unit;
      }
    data->offeredSpecs.push_back(spec);
    if(sameCompound(units[i],data->unit)) data->currentKept=FALSE;
    }
  // The pure number is always offered in its dimension, so it is never kept
  if(data->dimensionless && data->unit.count==0) data->currentKept=FALSE;
  setLive(TRUE);
  unitsChanged();
  return TRUE;
  }


// Number of units offered
FXint UnitWidget::getNumOfferedUnits() const {
  return (FXint)data->offered.size();
  }


// Units offered as prefixed units
const UnitSpec* UnitWidget::getOfferedUnits() const {
  return data->offered.empty() ? NULL : data->offeredSpecs.data();
  }


// Units offered as compounds
const CompoundUnit* UnitWidget::getOfferedCompounds() const {
  return data->offered.empty() ? NULL : data->offered.data();
  }


// Every unit is offered without a list
FXbool UnitWidget::isOffered(UnitSpec unit) const {
  if(!isValidUnitSpec(unit.prefix,unit.unit)) return data->offered.empty();
  return isOfferedUnit(compoundOf(unit.prefix,unit.unit));
  }


// Every unit is offered without a list; the current one kept beside one
FXbool UnitWidget::isOfferedUnit(const CompoundUnit& unit) const {
  if(data->offered.empty()) return TRUE;
  if(data->dimensionless && isPureNumber(unit)) return TRUE;
  if(data->currentKept && sameCompound(unit,data->unit)) return TRUE;
  for(const CompoundUnit& offered : data->offered){
    if(sameCompound(offered,unit)) return TRUE;
    }
  return FALSE;
  }


// Set the quantity whose units the list offers
FXbool UnitWidget::setQuantity(FXint quantity){
  if(quantity<0 || QUANTITY_COUNT<=quantity) return FALSE;
  if(quantity!=QUANTITY_NONE && quantityTable[quantity].dimensions!=compoundDimension(data->unit)) return FALSE;
  data->quantity=quantity;
  unitsChanged();
  return TRUE;
  }


// The quantity whose units the list offers
FXint UnitWidget::getQuantity() const {
  return data->quantity;
  }


// Show units in a style
FXbool UnitWidget::setUnitStyle(FXint style){
  if(style!=UNITS_STYLE_ASCII && style!=UNITS_STYLE_UTF8) return FALSE;
  if(style==data->style) return TRUE;
  data->style=style;
  if(data->unitList) data->unitList->setUnitStyle(style);
  if(takesUnits()) showUnit();
  unitsChanged();
  return TRUE;
  }


// Style units are shown in
FXint UnitWidget::getUnitStyle() const {
  return data->style;
  }


// List the units the rules give a row of kind: the built-in systems' and
// schema's; a change of kind changes the lines
void UnitWidget::setUnitRules(FXint kind,const UnitSchema* schema){
  if(kind<0) kind=-1;
  data->ruleSchema=schema;
  if(kind==data->ruleKind) return;
  data->ruleKind=kind;
  unitsChanged();
  }


// The kind whose rules' units the list shows
FXint UnitWidget::getRuleKind() const {
  return data->ruleKind;
  }


// The schema whose rule's unit the list shows beside the built-in ones'
const UnitSchema* UnitWidget::getRuleSchema() const {
  return data->ruleSchema;
  }


// Join a width group; the groups' widths are worked out again
void UnitWidget::setWidthGroup(FXObject* group){
  if(group==data->widthGroup) return;
  data->widthGroup=group;
  widthGeneration++;
  recalc();
  }


// The field's width group
FXObject* UnitWidget::getWidthGroup() const {
  return data->widthGroup;
  }


// The units the unit systems' rules give a row of the field's kind: the
// built-in systems' and its schema's
static void ruleUnits(const UnitWidget* field,std::vector<CompoundUnit>& units){
  units.clear();
  const FXint kind=field->getRuleKind();
  if(kind<0) return;
  // The rule each system would switch the row by, as the switch finds it
  const CompoundUnit unit=field->getUnit();
  for(FXint id=1; id<=builtinUnitSchemaCount(); id++){
    const UnitSchemaRule* rule=findRowRule(builtinUnitSchema(id),kind,unit);
    if(rule) units.push_back(rule->unit);
    }
  const UnitSchemaRule* rule=findRowRule(field->getRuleSchema(),kind,unit);
  if(rule) units.push_back(rule->unit);
  }


// The lines the field's list shows now
static void collectLines(const UnitWidget* field,std::vector<CompoundUnit>& lines){
  std::vector<CompoundUnit> suggested;
  ruleUnits(field,suggested);
  const CompoundUnit* offered=field->getOfferedCompounds();
  const FXint count=field->getNumOfferedUnits();
  const CompoundUnit current=field->getUnit();
  const FXint n=UnitList::collectUnits(current,field->getQuantity(),offered,count,suggested.data(),(FXint)suggested.size(),NULL,0);
  lines.assign(n,compoundOf(0,0));
  UnitList::collectUnits(current,field->getQuantity(),offered,count,suggested.data(),(FXint)suggested.size(),lines.data(),n);
  }


// The width the field's own lines need, measured once until they change
FXint UnitWidget::getOwnWidth(){
  if(!font || !font->id()) return ModFX_EnterTextField::getDefaultWidth();
  if(font!=data->widthFont || getNumColumns()!=data->widthColumns) data->ownWidth=-1;
  if(0<=data->ownWidth && !data->measured.empty()){
    // A change of unit to one of the lines measured keeps the lines
    FXbool among=FALSE;
    for(const CompoundUnit& line : data->measured){
      if(sameWritten(line,data->unit)){ among=TRUE; break; }
      }
    if(!among) data->ownWidth=-1;
    }
  if(0<=data->ownWidth) return data->ownWidth;
  FXint w=ModFX_EnterTextField::getDefaultWidth();
  data->measured.clear();
  if(takesUnits()){
    collectLines(this,data->measured);
    FXint widest=0;
    for(const CompoundUnit& unit : data->measured){
      const FXString text=UnitList::unitText(unit,data->style);
      widest=FXMAX(widest,font->getTextWidth(text.text(),text.length()));
      }
    // Room for the cursor beside the text, as FXTextField keeps it
    w=FXMAX(w,padleft+padright+(border<<1)+widest+font->getTextWidth("8",1)/2);
    }
  data->ownWidth=w;
  data->widthFont=font;
  data->widthColumns=getNumColumns();
  widthGeneration++;
  return w;
  }


// The fields of a parent share a width, and so do the fields of a width
// group: the group joins the groups of its fields' parents
typedef std::unordered_map<const void*,const void*> Groups;


// The group a key (a parent or a width group) belongs to, shortening the way
static const void* groupOf(Groups& groups,const void* key){
  const void* root=key;
  for(auto at=groups.find(root); at!=groups.end() && at->second!=root; at=groups.find(root)) root=at->second;
  for(auto at=groups.find(key); at!=groups.end() && at->second!=root; at=groups.find(key)){
    key=at->second;
    at->second=root;
    }
  return root;
  }


// True for a field that counts in its group's width
static FXbool counts(const UnitWidget* field){
  return field->id() && field->takesUnits() && field->getFont() && field->getFont()->id();
  }


// The width of the field's group: the widest own width among the created
// fields that take units, worked out for every group at once
FXint UnitWidget::getDefaultWidth(){
  const FXint own=getOwnWidth();
  if(!counts(this)) return own;
  if(data->groupGeneration!=widthGeneration){
    // Measuring may move the generation on: measure every field first
    for(UnitWidget* field=firstField; field; field=field->data->next){
      if(counts(field)) field->getOwnWidth();
      }
    Groups groups;
    for(UnitWidget* field=firstField; field; field=field->data->next){
      if(!counts(field)) continue;
      const void* parent=field->getParent();
      if(!groups.count(parent)) groups[parent]=parent;
      const void* group=field->data->widthGroup;
      if(!group) continue;
      if(!groups.count(group)) groups[group]=group;
      const void* a=groupOf(groups,parent);
      const void* b=groupOf(groups,group);
      if(a!=b) groups[a]=b;
      }
    std::unordered_map<const void*,FXint> widest;
    for(UnitWidget* field=firstField; field; field=field->data->next){
      if(!counts(field)) continue;
      FXint& w=widest[groupOf(groups,field->getParent())];
      w=FXMAX(w,field->data->ownWidth);
      }
    for(UnitWidget* field=firstField; field; field=field->data->next){
      if(!counts(field)) continue;
      field->data->groupWidth=widest[groupOf(groups,field->getParent())];
      field->data->groupGeneration=widthGeneration;
      }
    }
  return FXMAX(own,data->groupWidth);
  }


// FXTextField's columns and font tell no one: the fields beside this one
// measure their group's width again too, whichever of them a layout asks
// first
void UnitWidget::setNumColumns(FXint cols){
  ModFX_EnterTextField::setNumColumns(cols);
  unitsChanged();
  }


void UnitWidget::setFont(FXFont* fnt){
  ModFX_EnterTextField::setFont(fnt);
  unitsChanged();
  }


// Created: the field now counts in its group's width
void UnitWidget::create(){
  ModFX_EnterTextField::create();
  unitsChanged();
  }


// Judge a committed text; a request without a string judges the field's own
long UnitWidget::onCmdCommit(FXObject*,FXSelector,void* ptr){
  const FXString text(ptr ? *static_cast<const FXString*>(ptr) : contents);
  if(text==UnitList::unitText(data->unit,data->style)) return 1;
  // The empty text is the pure number, a unit only in a field of its dimension
  int32_t status=UNITS_NOT_A_UNIT;
  const CompoundUnit next=(text.empty() && !data->dimensionless) ? compoundOf(0,0) : parseCompound(text.text(),&data->unit,&status);
  if(status==UNITS_OK && convertToUnit(next)){
    if(!spellsSymbols(text,UnitList::unitText(data->unit,data->style).text())) showUnit();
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
  if(data->unitList && data->unitList->shown()){
    data->unitList->handle(this,FXSEL(SEL_KEYPRESS,0),ptr);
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
  if(!isEnabled() || !takesUnits() || !id()) return;
  if(!data->unitList){
    data->unitList=new UnitList(this,this,ID_UNIT_LIST);
    data->unitList->setUnitStyle(data->style);
    data->unitList->create();
    }
  UnitList* unitList=data->unitList;
  if(unitList->shown()) return;
  std::vector<CompoundUnit> suggested;
  ruleUnits(this,suggested);
  unitList->setUnits(data->unit,data->quantity,data->offered.empty() ? NULL : data->offered.data(),(FXint)data->offered.size(),suggested.data(),(FXint)suggested.size());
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
long UnitWidget::onCmdUnitList(FXObject* sender,FXSelector,void* ptr){
  if(!ptr) return 0;
  const FXbool changed=(sender==data->unitList && data->unitList) ? convertToUnit(data->unitList->getChosenUnit()) : convertTo(*static_cast<const UnitSpec*>(ptr));
  showUnit();
  selectAll();
  if(!changed) getApp()->beep();
  return 1;
  }


// Destroy; the unit list is a child of the root window, so it goes here
UnitWidget::~UnitWidget(){
  if(data->previous) data->previous->data->next=data->next;
  else firstField=data->next;
  if(data->next) data->next->data->previous=data->previous;
  widthGeneration++;
  if(data->unitList && data->unitList->shown()) data->unitList->popdown();
  delete data->unitList;
  delete data;
  data=(Internals*)-1L;
  }


// The unit list, or NULL before it first opened
UnitList* UnitWidget::getUnitList() const {
  return data->unitList;
  }
