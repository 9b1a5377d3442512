/********************************************************************************
*                                                                               *
*                    U n i t   S c h e m a   S w i t c h                        *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/UnitSchemaSwitch.h"

#include <cmath>
#include <cstring>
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
  - What a row becomes is planUnitRow's arithmetic (units/schema.cpp); the
    switch reads the row, keeps the books and applies the plan.  The books
    of a row: its origin (the value and unit it had when its value was
    last written by the program or the user, and its own precision), what
    the switch left in it, and for each unit system it has been in the
    unit, step and decimals it had when it left, with the rule it followed
    there.  A difference between the row and what the switch left is what
    someone wrote: a value or unit starts a new origin, a step or decimals
    set in the origin's unit become the origin's, a precision the row's
    own; all of it is what the row has in the system it leaves.  A
    system's books hold while its rule for the row stays as it was.
  - Every attached row is one of the rows the toolkit repaints: each
    update() walks FXApp's list of pending repaints, which a switch of n
    rows makes n long.  The switch paints what is pending every
    REPAINT_BATCH rows, so that the list stays short and a switch costs
    the same per row at any size.
  - The unit field of an attached row lists the units each system's rule
    gives the row and shares one width with the other rows' fields: the
    switch tells the field the row's kind, its current schema and itself
    as the width group on attach() and on every setSchema(), before any
    row moves, and takes them back on detach() and in its destructor.
    The field knows no switch and no row.
  - Limits: the row's setValue() takes a value to the nearest limit; the
    value a unit change leaves is checked against the limits in the new
    unit too, since the row's own unit change converts without a check.
*/

using namespace FX;


namespace {

// Rows switched between two paints of what is pending
const size_t REPAINT_BATCH=256;


// The same double, bit for bit
FXbool sameBits(FXdouble a,FXdouble b){
  return std::memcmp(&a,&b,sizeof(FXdouble))==0;
  }


// What a row had in one unit system
struct SystemBook {
  FXbool         left;          // state holds: the row has left the system
  FXbool         ruled;         // a rule was in force when the row came
  UnitSchemaRule rule;          // that rule, as it was
  UnitRowState   state;         // the row as it left, the value aside
  };


// A unit system the switch has met, by the index the books use
struct MetSystem {
  const UnitSchema *schema;
  };


// What the switch knows of one attached row
struct SwitchRow {
  ParameterWidget        *row;          // NULL once the row is gone
  FXint                   kind;
  FXbool                  remembered;   // origin and left hold
  size_t                  system;       // the system the row is in; 0 for none yet
  UnitRowState            origin;       // where the value was last written
  UnitRowState            left;         // what the switch left
  std::vector<SystemBook> books;        // by system
  };

}


// The attached rows and what the switch remembers of each
struct UnitSchemaSwitch::Rows {
  std::vector<SwitchRow> list;
  std::vector<MetSystem> systems;   // the systems met, by the index the books use; 0 is none
  FXint busy;                   // setSchema() at work: rows that go are marked, not erased
  Rows():systems(1,MetSystem{NULL}),busy(0){}
  // Erase the rows marked gone
  void compact(){
    size_t kept=0;
    for(size_t i=0; i<list.size(); i++){
      if(list[i].row) list[kept++]=list[i];
      }
    list.resize(kept);
    }
  // The index of a system, added when new
  size_t indexOf(const UnitSchema* schema){
    for(size_t i=1; i<systems.size(); i++){
      if(systems[i].schema==schema) return i;
      }
    systems.push_back(MetSystem{schema});
    return systems.size()-1;
    }
  };


namespace {

// The row's unit field lists the units the rules of the row's kind give it
// in the built-in systems and in schema, and shares one width with the
// fields of the switch's other rows; a NULL owner and kind -1 undo both
void tellUnitField(ParameterWidget* row,UnitSchemaSwitch* owner,FXint kind,const UnitSchema* schema){
  UnitWidget* field=row->getUnitField();
  if(!field) return;
  field->setWidthGroup(owner);
  field->setUnitRules(kind,schema);
  }


// The row's step in its own unit, 0 for none
FXdouble stepOf(const ParameterWidget* row,const CompoundUnit& unit){
  FXdouble step=0.0;
  if(!row->getIncrement(step,unit)) return 0.0;
  return step;
  }


// The row's state now
UnitRowState stateOf(const ParameterWidget* row){
  UnitRowState state;
  state.value=row->getValue();
  state.unit=row->getUnit();
  state.step=stepOf(row,state.unit);
  state.decimals=row->getDecimals();
  state.precision=row->getPrecision();
  return state;
  }


// The same rule, bit for bit where it counts
FXbool sameRule(const UnitSchemaRule& a,const UnitSchemaRule& b){
  return a.kind==b.kind && a.dimension==b.dimension && sameCompound(a.unit,b.unit) && sameBits(a.step,b.step) && a.decimals==b.decimals;
  }


// A row's books for a system, made when new
SystemBook& bookOf(SwitchRow& entry,size_t system){
  if(entry.books.size()<=system){
    SystemBook none;
    std::memset(&none,0,sizeof(none));
    entry.books.resize(system+1,none);
    }
  return entry.books[system];
  }


// Take what someone wrote in the row since the switch left it into the books
void readRow(SwitchRow& entry,const UnitRowState& now){
  if(!entry.remembered){
    entry.origin=now;
    entry.remembered=TRUE;
    }
  else{
    const UnitRowState& left=entry.left;
    UnitRowState& origin=entry.origin;
    if(!sameCompound(now.unit,left.unit) || !sameBits(now.value,left.value)){
      origin.value=now.value;
      origin.unit=now.unit;
      origin.step=now.step;
      origin.decimals=now.decimals;
      }
    else if(sameCompound(now.unit,origin.unit)){
      if(!sameBits(now.step,left.step)) origin.step=now.step;
      if(now.decimals!=left.decimals) origin.decimals=now.decimals;
      }
    if(now.decimals<0 && (now.precision!=left.precision || left.decimals>=0)) origin.precision=now.precision;
    }
  SystemBook& book=bookOf(entry,entry.system);
  book.left=TRUE;
  book.state=now;
  }


// Give the row unit: the one planned, else the rule's, else the same unit
// by another name that its offered units hold (kph for km/h); FALSE where
// the row takes none of them
FXbool takeUnit(ParameterWidget* row,const UnitRowState& now,const UnitSchemaRule& rule,CompoundUnit& unit){
  if(sameCompound(unit,now.unit) || row->setUnit(unit,FALSE)) return TRUE;
  unit=rule.unit;
  if(sameCompound(unit,now.unit) || row->setUnit(unit,FALSE)) return TRUE;
  UnitSpec spec;
  if(!catalogueUnitFor(rule.unit,&spec)) return FALSE;
  unit=compoundOf(spec.prefix,spec.unit);
  return sameCompound(unit,now.unit) || row->setUnit(unit,FALSE);
  }


// Tell a row's target the row's new value, as the row itself does
void notifyRow(ParameterWidget* row){
  FXdouble now=row->getValue();
  if(row->getTarget()) row->getTarget()->tryHandle(row,FXSEL(SEL_REPLACED,row->getSelector()),&now);
  }


// Put one row into a system's unit for it; TRUE when its value or unit changed
FXbool switchRow(SwitchRow& entry,size_t system,const UnitSchema* schema){
  ParameterWidget* row=entry.row;
  // A text the user typed and left untaken is the row's value: setUnit
  // takes it first, as a commit would, even where the unit stays.  The row
  // answers ID_GETREALVALUE with the number typed while there is one
  FXdouble answered=row->getValue();
  row->handle(row,FXSEL(SEL_COMMAND,FXWindow::ID_GETREALVALUE),&answered);
  if(!sameBits(answered,row->getValue())) row->setUnit(row->getUnit(),FALSE);
  const UnitRowState now=stateOf(row);
  readRow(entry,now);
  entry.left=now;
  const UnitSchemaRule* rule=findRowRule(schema,entry.kind,now.unit);
  entry.system=system;
  SystemBook& book=bookOf(entry,system);
  // The books of the system hold while its rule stays as it was
  const FXbool held=book.left && (rule ? book.ruled && sameRule(book.rule,*rule) : !book.ruled);
  book.ruled=rule!=NULL;
  if(rule) book.rule=*rule;
  if(!held) book.left=FALSE;
  if(!rule) return FALSE;
  CompoundUnit unit=held ? book.state.unit : rule->unit;
  UnitRowState plan=planUnitRow(now,entry.origin,held ? &book.state : NULL,rule,unit);
  // Fewer significant digits go first, so that the row shows its value in
  // the new unit once
  const FXbool fewer=plan.decimals<0 && now.decimals<0 && plan.precision<now.precision;
  if(fewer) row->setPrecision(plan.precision);
  if(!takeUnit(row,now,*rule,unit)){
    if(fewer) row->setPrecision(now.precision);
    return FALSE;
    }
  if(!sameCompound(unit,plan.unit)) plan=planUnitRow(now,entry.origin,held ? &book.state : NULL,rule,unit);
  FXdouble lo=-HUGE_VAL,hi=HUGE_VAL;
  row->getRange(lo,hi,unit);
  if(!sameBits(row->getValue(),plan.value) || row->getValue()<lo || row->getValue()>hi) row->setValue(plan.value);
  row->setIncrement(plan.step,unit);
  if(plan.decimals>=0){
    if(row->getDecimals()!=plan.decimals) row->setDecimals(plan.decimals);
    }
  else if(row->getDecimals()>=0 || row->getPrecision()!=plan.precision){
    row->setPrecision(plan.precision);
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
  entry.system=0;
  entry.origin=stateOf(row);
  entry.left=entry.origin;
  rows->list.push_back(entry);
  tellUnitField(row,this,kind,schema);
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
    tellUnitField(row,NULL,-1,NULL);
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
  const size_t system=rows->indexOf(next);
  // Every field lists the new schema's units before any row moves
  for(size_t i=0; i<count; i++){
    if(rows->list[i].row) tellUnitField(rows->list[i].row,this,rows->list[i].kind,next);
    }
  FXApp* app=FXApp::instance();
  for(size_t i=0; i<count; i++){
    if(!rows->list[i].row) continue;
    const FXbool changed=switchRow(rows->list[i],system,next);
    if(changed && notify && rows->list[i].row) notifyRow(rows->list[i].row);
    if(app && (i+1)%REPAINT_BATCH==0) app->repaint();
    }
  rows->busy--;
  if(!rows->busy) rows->compact();
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,message),const_cast<UnitSchema*>(next));
  return TRUE;
  }


// The built-in schema a message names: ID_SCHEMA_SI is the first
static const UnitSchema* builtinOf(FXSelector sel){
  return builtinUnitSchema(UNIT_SCHEMA_SI+(FXSELID(sel)-UnitSchemaSwitch::ID_SCHEMA_SI));
  }


// Switch to a built-in schema
long UnitSchemaSwitch::onCmdSchemaBuiltin(FXObject*,FXSelector sel,void*){
  setSchema(builtinOf(sel),TRUE);
  return 1;
  }


// Check the sender while its built-in schema is the current one
long UnitSchemaSwitch::onUpdSchemaBuiltin(FXObject* sender,FXSelector sel,void*){
  const UnitSchema* named=builtinOf(sel);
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


// The schema of the name the registry holds under section, among count
// schemas given one by one
template<class Nth> static const UnitSchema* savedSchema(FXRegistry& reg,const FXchar* section,FXint count,Nth nth){
  if(!section) return NULL;
  const FXchar* name=reg.readStringEntry(section,"unitSystem",NULL);
  if(!name || !name[0]) return NULL;
  for(FXint i=0; i<count; i++){
    const UnitSchema* schema=nth(i);
    if(schema && std::strncmp(schema->name,name,UNIT_SCHEMA_NAME_SIZE)==0) return schema;
    }
  return NULL;
  }


// Switch to the built-in schema whose name the registry holds
FXbool UnitSchemaSwitch::load(FXRegistry& reg,const FXchar* section){
  const UnitSchema* found=savedSchema(reg,section,builtinUnitSchemaCount(),[](FXint i){ return builtinUnitSchema(i+1); });
  return found ? setSchema(found,FALSE) : FALSE;
  }


// Switch to the schema among those known whose name the registry holds
FXbool UnitSchemaSwitch::load(FXRegistry& reg,const FXchar* section,const UnitSchema* const* known,FXint count){
  if(!known) return load(reg,section);
  const UnitSchema* found=savedSchema(reg,section,count,[known](FXint i){ return known[i]; });
  return found ? setSchema(found,FALSE) : FALSE;
  }


// The rows stay as they are, in their units, and forget the switch
UnitSchemaSwitch::~UnitSchemaSwitch(){
  for(size_t i=0; i<rows->list.size(); i++){
    if(!rows->list[i].row) continue;
    rows->list[i].row->setSchemaSwitch(NULL);
    tellUnitField(rows->list[i].row,NULL,-1,NULL);
    }
  delete rows;
  rows=(Rows*)-1L;
  target=(FXObject*)-1L;
  }
