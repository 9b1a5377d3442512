/********************************************************************************
*                                                                               *
*                    U n i t   S c h e m a   S w i t c h                        *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/UnitSchemaSwitch.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

/*
  Notes:
  - The switch must never reach a row that is gone.  attach() tells the
    row its switch (ParameterWidget::setSchemaSwitch), detach() and the
    switch's destructor clear it, and ~ParameterWidget calls detach() first
    thing, while the row is still whole.  A row holds one switch at most,
    which is how attach() refuses a row attached elsewhere.
  - A row can go while the switch is at work: the target's SEL_REPLACED
    handler may delete rows.  While setSchema() runs, a row that goes is
    marked gone and skipped; the list is compacted afterwards.
  - Round trips: for each row the switch keeps the origin (value, unit and
    step before the switch first changed it) and what it left.  A row that
    still holds bit for bit what was left converts from the origin; a
    switch into the origin's unit gives the origin back as it was.  The
    step is compared as the row answers it in its own unit.
  - The rows take a rule's compound through ParameterWidget's CompoundUnit
    calls where it has them (chosen at compile time, see rowTakesCompounds).
    Through the (prefix,unit) calls alone, a compound reaches a row where
    it is one catalogue unit, or where one catalogue unit without an offset
    has the compound's dimension and, bit for bit, its factor (km/h is
    kph), so the row converts exactly as with that unit; other compounds
    (m/s, a temperature difference in delta_degF) leave the row in its
    unit.
  - Decimals: a row that shows fixed decimals takes the rule's, or those
    that show its new step whole (0.5 in: 1); a switch back into the
    origin's unit gives the origin's decimals, or its significant digits.
  - Limits: the row's setValue() takes a value to the nearest limit; the
    value a unit change leaves is checked against the limits in the new
    unit too, since the row's own unit change converts without a check.
*/

using namespace FX;


namespace {

// The same double, bit for bit
FXbool sameBits(FXdouble a,FXdouble b){
  return std::memcmp(&a,&b,sizeof(FXdouble))==0;
  }


// A row's state as the switch reads and restores it
struct RowState {
  FXdouble     value;
  CompoundUnit unit;
  FXdouble     step;            // in unit; 0 for none
  FXint        decimals;        // fixed decimals, -1 for significant digits
  FXint        precision;       // the significant digits otherwise
  };


// What the switch knows of one attached row
struct SwitchRow {
  ParameterWidget *row;         // NULL once the row is gone
  FXint            kind;
  FXbool           remembered;  // origin and left hold
  RowState         origin;      // before the switch first changed the row
  RowState         left;        // what the switch left
  };

}


// The attached rows and what the switch remembers of each
struct UnitSchemaSwitch::Rows {
  std::vector<SwitchRow> list;
  FXint busy;                   // setSchema() at work: rows that go are marked, not erased
  Rows():busy(0){}
  // Erase the rows marked gone
  void compact(){
    size_t kept=0;
    for(size_t i=0; i<list.size(); i++){
      if(list[i].row) list[kept++]=list[i];
      }
    list.resize(kept);
    }
  };


namespace {

// The rows' calls in CompoundUnit terms.  Where ParameterWidget has its
// CompoundUnit forms (getUnit, setUnit and those of getIncrement,
// setIncrement and getRange) the overloads taking int are chosen and the
// row takes every compound; otherwise those taking long, with the
// (prefix,unit) calls and a compound that is one catalogue unit.

// The one prefixed unit a compound is, where it is one
FXbool simpleSpec(const CompoundUnit& unit,UnitSpec& spec){
  if(unit.count!=1 || unit.factors[0].exponent!=1 || unit.factors[0].unit==0 || (unit.flags&COMPOUND_INTERVAL)) return FALSE;
  spec.prefix=unit.factors[0].prefix;
  spec.unit=unit.factors[0].unit;
  return isValidUnitSpec(spec.prefix,spec.unit);
  }

template<class Row> auto rowTakesCompounds(const Row*,int) -> decltype(std::declval<Row*>()->setUnit(CompoundUnit(),FALSE),FXbool()){ return TRUE; }
template<class Row> FXbool rowTakesCompounds(const Row*,long){ return FALSE; }

template<class Row> auto rowUnit(const Row* row,int) -> std::enable_if_t<std::is_same<decltype(row->getUnit()),CompoundUnit>::value,CompoundUnit>{ return row->getUnit(); }
template<class Row> CompoundUnit rowUnit(const Row* row,long){
  const UnitSpec spec=row->getUnitSpec();
  return compoundOf(spec.prefix,spec.unit);
  }

template<class Row> auto setRowUnit(Row* row,const CompoundUnit& unit,int) -> decltype(row->setUnit(unit,FALSE),FXbool()){ return row->setUnit(unit,FALSE); }
template<class Row> FXbool setRowUnit(Row* row,const CompoundUnit& unit,long){
  UnitSpec spec;
  return simpleSpec(unit,spec) && row->setUnitSpec(spec.prefix,spec.unit,FALSE);
  }

template<class Row> auto rowIncrement(const Row* row,FXdouble& step,const CompoundUnit& unit,int) -> decltype(row->getIncrement(step,unit),FXbool()){ return row->getIncrement(step,unit); }
template<class Row> FXbool rowIncrement(const Row* row,FXdouble& step,const CompoundUnit& unit,long){
  UnitSpec spec;
  return simpleSpec(unit,spec) && row->getIncrement(step,spec.prefix,spec.unit);
  }

template<class Row> auto setRowIncrement(Row* row,FXdouble step,const CompoundUnit& unit,int) -> decltype(row->setIncrement(step,unit),FXbool()){ return row->setIncrement(step,unit); }
template<class Row> FXbool setRowIncrement(Row* row,FXdouble step,const CompoundUnit& unit,long){
  UnitSpec spec;
  return simpleSpec(unit,spec) && row->setIncrement(step,spec.prefix,spec.unit);
  }

template<class Row> auto rowRange(const Row* row,FXdouble& lo,FXdouble& hi,const CompoundUnit& unit,int) -> decltype(row->getRange(lo,hi,unit),FXbool()){ return row->getRange(lo,hi,unit); }
template<class Row> FXbool rowRange(const Row* row,FXdouble& lo,FXdouble& hi,const CompoundUnit& unit,long){
  UnitSpec spec;
  return simpleSpec(unit,spec) && row->getRange(lo,hi,spec.prefix,spec.unit);
  }


// The row's unit as a compound
CompoundUnit unitOf(const ParameterWidget* row){
  return rowUnit(row,0);
  }


// The catalogue unit a row takes for a compound: the compound's one unit,
// or a unit without an offset of its dimension whose factor is the
// compound's bit for bit
FXbool catalogueUnitFor(const CompoundUnit& unit,UnitSpec& spec){
  if(simpleSpec(unit,spec)) return TRUE;
  int32_t status=UNITS_OK;
  const DimensionVector dimension=compoundDimension(unit);
  for(int32_t u=1; u<unitCount(); u++){
    if(unitRecord(u)->offset!=0.0) continue;
    const CompoundUnit candidate=compoundOf(0,u);
    if(compoundDimension(candidate)!=dimension) continue;
    // One of the compound is one of the candidate, and back
    const FXdouble there=convertCompound(1.0,unit,candidate,&status);
    if(status!=UNITS_OK || there!=1.0) continue;
    const FXdouble back=convertCompound(1.0,candidate,unit,&status);
    if(status!=UNITS_OK || back!=1.0) continue;
    spec.prefix=0;
    spec.unit=u;
    return TRUE;
    }
  return FALSE;
  }


// The catalogue units of the rules one setSchema() meets, looked up once
// each: the search through the catalogue is the dearest part of a switch
struct RuleUnits {
  const UnitSchemaRule *rule[UNIT_SCHEMA_RULE_LIMIT];
  CompoundUnit          unit[UNIT_SCHEMA_RULE_LIMIT];
  FXbool                found[UNIT_SCHEMA_RULE_LIMIT];
  FXint                 count;
  RuleUnits():count(0){}
  FXbool unitFor(const UnitSchemaRule* r,CompoundUnit& out){
    if(rowTakesCompounds((const ParameterWidget*)NULL,0)){
      out=r->unit;
      return TRUE;
      }
    for(FXint i=0; i<count; i++){
      if(rule[i]==r){ out=unit[i]; return found[i]; }
      }
    UnitSpec spec={0,0};
    const FXbool ok=catalogueUnitFor(r->unit,spec);
    out=compoundOf(spec.prefix,spec.unit);
    if(count<UNIT_SCHEMA_RULE_LIMIT){
      rule[count]=r;
      unit[count]=out;
      found[count]=ok;
      count++;
      }
    return ok;
    }
  };


// The row's step in its own unit, 0 for none
FXdouble stepOf(const ParameterWidget* row){
  FXdouble step=0.0;
  if(!rowIncrement(row,step,unitOf(row),0)) return 0.0;
  return step;
  }


// The row's state now
RowState stateOf(const ParameterWidget* row){
  RowState state;
  state.value=row->getValue();
  state.unit=unitOf(row);
  state.step=stepOf(row);
  state.decimals=row->getDecimals();
  state.precision=row->getPrecision();
  return state;
  }


// The same state, bit for bit
FXbool sameState(const RowState& a,const RowState& b){
  return sameBits(a.value,b.value) && sameCompound(a.unit,b.unit) && sameBits(a.step,b.step) && a.decimals==b.decimals;
  }


// A value converted from one unit into another; FALSE where it cannot be
FXbool convertValue(FXdouble value,const CompoundUnit& from,const CompoundUnit& to,FXdouble& result){
  int32_t status=UNITS_OK;
  result=convertCompound(value,from,to,&status);
  return status==UNITS_OK;
  }


// A rule's step in the unit the row takes for the rule's unit: the same
// number where they are one unit, else converted as a difference
FXdouble followRuleStep(const UnitSchemaRule& rule,const CompoundUnit& next){
  if(sameCompound(rule.unit,next)) return rule.step;
  CompoundUnit from=rule.unit;
  from.flags|=COMPOUND_INTERVAL;
  CompoundUnit to=next;
  to.flags|=COMPOUND_INTERVAL;
  FXdouble step=0.0;
  return convertValue(rule.step,from,to,step) ? step : 0.0;
  }


// Tell a row's target the row's new value, as the row itself does
void notifyRow(ParameterWidget* row){
  FXdouble now=row->getValue();
  if(row->getTarget()) row->getTarget()->tryHandle(row,FXSEL(SEL_REPLACED,row->getSelector()),&now);
  }


// Put one row into the schema's unit for it; TRUE when its value or unit changed
FXbool switchRow(SwitchRow& entry,const UnitSchema* schema,RuleUnits& cache){
  ParameterWidget* row=entry.row;
  // A text the user typed and left untaken is the row's value: setUnitSpec
  // takes it first, as a commit would, even where the unit stays.  The row
  // answers ID_GETREALVALUE with the number typed while there is one
  FXdouble answered=row->getValue();
  row->handle(row,FXSEL(SEL_COMMAND,FXWindow::ID_GETREALVALUE),&answered);
  if(!sameBits(answered,row->getValue())) setRowUnit(row,unitOf(row),0);
  const RowState now=stateOf(row);
  if(!entry.remembered || !sameState(now,entry.left)){
    entry.origin=now;
    entry.remembered=TRUE;
    }
  entry.left=now;
  const UnitSchemaRule* rule=findSchemaRule(schema,entry.kind,compoundDimension(now.unit));
  CompoundUnit next;
  if(!rule || !cache.unitFor(rule,next)) return FALSE;
  // The rule's unit; where the row's offered units lack it, the catalogue
  // unit that is the same unit under another name (kph for km/h)
  if(!sameCompound(next,now.unit) && !setRowUnit(row,next,0)){
    UnitSpec spec;
    if(!catalogueUnitFor(rule->unit,spec)) return FALSE;
    next=compoundOf(spec.prefix,spec.unit);
    if(!sameCompound(next,now.unit) && !setRowUnit(row,next,0)) return FALSE;
    }
  const RowState& origin=entry.origin;
  const FXbool back=sameCompound(next,origin.unit);
  // The value from the origin; where that does not convert, as the row's
  // own change of unit left it
  FXdouble value=origin.value;
  if(!back && !convertValue(origin.value,origin.unit,next,value)) value=row->getValue();
  // The rule's step where it has one; else the origin's, in its own unit as
  // it was and converted to the 1-2-5 series in any other
  FXdouble step=0.0;
  if(rule->step>0.0) step=followRuleStep(*rule,next);
  else if(back) step=origin.step;
  else if(origin.step>0.0) step=followStep(origin.step,origin.unit,next,NULL);
  FXdouble lo=-HUGE_VAL,hi=HUGE_VAL;
  rowRange(row,lo,hi,next,0);
  if(!sameBits(row->getValue(),value) || row->getValue()<lo || row->getValue()>hi) row->setValue(value);
  setRowIncrement(row,step,next,0);
  // Decimals: the rule's; else, on a row that shows fixed decimals, those
  // of the new step; back in the origin's unit, the origin's way of showing
  FXint decimals=origin.decimals;
  if(rule->decimals>=0) decimals=rule->decimals;
  else if(!back && origin.decimals>=0){
    // A row without a step: the resolution its decimals show, converted
    // as a step would be
    const FXdouble grid=step>0.0 ? step : followStep(std::pow(10.0,-origin.decimals),origin.unit,next,NULL);
    if(grid>0.0) decimals=stepDecimals(grid);
    }
  if(decimals>=0){
    if(row->getDecimals()!=decimals) row->setDecimals(decimals);
    }
  else if(row->getDecimals()>=0){
    row->setPrecision(origin.precision);
    }
  entry.left=stateOf(row);
  return !sameCompound(entry.left.unit,now.unit) || !sameBits(entry.left.value,now.value);
  }

}


// Map
FXDEFMAP(UnitSchemaSwitch) UnitSchemaSwitchMap[]={
  FXMAPFUNCS(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SI,UnitSchemaSwitch::ID_SCHEMA_US,UnitSchemaSwitch::onCmdSchemaBuiltin),
  FXMAPFUNCS(SEL_UPDATE,UnitSchemaSwitch::ID_SCHEMA_SI,UnitSchemaSwitch::ID_SCHEMA_US,UnitSchemaSwitch::onUpdSchemaBuiltin),
  FXMAPFUNC(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SET,UnitSchemaSwitch::onCmdSchemaSet),
  FXMAPFUNC(SEL_UPDATE,UnitSchemaSwitch::ID_SCHEMA_SET,UnitSchemaSwitch::onUpdSchemaSet),
  };


// Object implementation
FXIMPLEMENT(UnitSchemaSwitch,FXObject,UnitSchemaSwitchMap,ARRAYNUMBER(UnitSchemaSwitchMap))


// A switch with no rows and no schema
UnitSchemaSwitch::UnitSchemaSwitch(FXObject* tgt,FXSelector sel):target(tgt),message(sel),schema(NULL),rows(new Rows){
  }


// Attach a row; FALSE for one attached already, here or to another switch
FXbool UnitSchemaSwitch::attach(ParameterWidget* row,FXint kind){
  if(!row || kind<0 || row->getSchemaSwitch()) return FALSE;
  row->setSchemaSwitch(this);
  SwitchRow entry;
  entry.row=row;
  entry.kind=kind;
  entry.remembered=FALSE;
  entry.origin=stateOf(row);
  entry.left=entry.origin;
  rows->list.push_back(entry);
  return TRUE;
  }


// Detach a row: it keeps its unit and value.  The row's destructor calls
// this too, before any of the row goes; while setSchema() runs the entry is
// only marked gone
void UnitSchemaSwitch::detach(ParameterWidget* row){
  for(size_t i=0; row && i<rows->list.size(); i++){
    if(rows->list[i].row!=row) continue;
    if(rows->busy) rows->list[i].row=NULL;
    else rows->list.erase(rows->list.begin()+i);
    row->setSchemaSwitch(NULL);
    return;
    }
  }


// TRUE for a row attached here
FXbool UnitSchemaSwitch::isAttached(const ParameterWidget* row) const {
  return getKind(row)>=0;
  }


// The number of rows attached
FXint UnitSchemaSwitch::getNumRows() const {
  FXint count=0;
  for(size_t i=0; i<rows->list.size(); i++){
    if(rows->list[i].row) count++;
    }
  return count;
  }


// The kind a row was attached with
FXint UnitSchemaSwitch::getKind(const ParameterWidget* row) const {
  for(size_t i=0; row && i<rows->list.size(); i++){
    if(rows->list[i].row==row) return rows->list[i].kind;
    }
  return -1;
  }


// Put every row into the schema's units, then tell the target once
FXbool UnitSchemaSwitch::setSchema(const UnitSchema* next,FXbool notify){
  if(!next) return FALSE;
  schema=next;
  rows->busy++;
  // Rows attached while the switch runs (by a handler) wait for the next one
  const size_t count=rows->list.size();
  RuleUnits cache;
  for(size_t i=0; i<count; i++){
    if(!rows->list[i].row) continue;
    const FXbool changed=switchRow(rows->list[i],next,cache);
    if(changed && notify && rows->list[i].row) notifyRow(rows->list[i].row);
    }
  rows->busy--;
  if(!rows->busy) rows->compact();
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,message),const_cast<UnitSchema*>(next));
  return TRUE;
  }


// Switch to a built-in schema
long UnitSchemaSwitch::onCmdSchemaBuiltin(FXObject*,FXSelector sel,void*){
  setSchema(builtinUnitSchema(FXSELID(sel)==ID_SCHEMA_US ? UNIT_SCHEMA_US_CUSTOMARY : UNIT_SCHEMA_SI),TRUE);
  return 1;
  }


// Check the sender while its built-in schema is the current one
long UnitSchemaSwitch::onUpdSchemaBuiltin(FXObject* sender,FXSelector sel,void*){
  const UnitSchema* named=builtinUnitSchema(FXSELID(sel)==ID_SCHEMA_US ? UNIT_SCHEMA_US_CUSTOMARY : UNIT_SCHEMA_SI);
  sender->handle(this,FXSEL(SEL_COMMAND,schema==named ? FXWindow::ID_CHECK : FXWindow::ID_UNCHECK),NULL);
  return 1;
  }


// The schema a window names by its user data, NULL for none
static const UnitSchema* schemaOfSender(FXObject* sender){
  if(!sender || !sender->isMemberOf(FXMETACLASS(FXWindow))) return NULL;
  return static_cast<const UnitSchema*>(static_cast<FXWindow*>(sender)->getUserData());
  }


// Switch to the schema in the sending window's user data, or from code
// (no window sends it) in the data; a window's own data (a radio's check
// state) is never taken for a schema
long UnitSchemaSwitch::onCmdSchemaSet(FXObject* sender,FXSelector,void* ptr){
  const FXbool window=sender && sender->isMemberOf(FXMETACLASS(FXWindow));
  const UnitSchema* next=window ? schemaOfSender(sender) : static_cast<const UnitSchema*>(ptr);
  return setSchema(next,TRUE) ? 1 : 0;
  }


// Check the sender while its user data is the current schema
long UnitSchemaSwitch::onUpdSchemaSet(FXObject* sender,FXSelector,void*){
  const UnitSchema* named=schemaOfSender(sender);
  sender->handle(this,FXSEL(SEL_COMMAND,(named && named==schema) ? FXWindow::ID_CHECK : FXWindow::ID_UNCHECK),NULL);
  return 1;
  }


// Save the current schema's name
void UnitSchemaSwitch::save(FXRegistry& reg,const FXchar* section) const {
  if(schema && section) reg.writeStringEntry(section,"unitSystem",schema->name);
  }


// Switch to the schema whose name the registry holds
FXbool UnitSchemaSwitch::load(FXRegistry& reg,const FXchar* section,const UnitSchema* const* known,FXint count){
  if(!section) return FALSE;
  const FXchar* name=reg.readStringEntry(section,"unitSystem",NULL);
  if(!name || !name[0]) return FALSE;
  const UnitSchema* found=NULL;
  const FXint builtins[]={UNIT_SCHEMA_SI,UNIT_SCHEMA_US_CUSTOMARY};
  for(FXint i=0; !found && i<(FXint)ARRAYNUMBER(builtins); i++){
    if(std::strncmp(builtinUnitSchema(builtins[i])->name,name,UNIT_SCHEMA_NAME_SIZE)==0) found=builtinUnitSchema(builtins[i]);
    }
  for(FXint i=0; !found && known && i<count; i++){
    if(known[i] && std::strncmp(known[i]->name,name,UNIT_SCHEMA_NAME_SIZE)==0) found=known[i];
    }
  if(!found) return FALSE;
  return setSchema(found,FALSE);
  }


// The rows stay as they are, in their units, and forget the switch
UnitSchemaSwitch::~UnitSchemaSwitch(){
  for(size_t i=0; i<rows->list.size(); i++){
    if(rows->list[i].row) rows->list[i].row->setSchemaSwitch(NULL);
    }
  delete rows;
  rows=(Rows*)-1L;
  target=(FXObject*)-1L;
  }
