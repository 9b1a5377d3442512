/********************************************************************************
*                                                                               *
*                          P a r a m e t e r   F o r m                          *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/ParameterForm.h"
#include "widgets/UnitSchemaSwitch.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

/*
  Notes:
  - The form is an FXMatrix of three columns; every row puts its value
    field, unit field and caption into it (the caption moved before the
    value at create() with PARAMETER_CAPTION_BEFORE).  FXMatrix gives
    every child a cell, shown or not, so the hidden unit field of a row of
    the pure number keeps its cell and the columns stay; a row without a
    caption gets an empty one, for its cell.
  - The rows tell the form (ID_ROW) and the form tells its target with the
    row's key; a map from row to index finds the key at once, so a switch
    of n rows costs n.
  - The View menu's radios are FXMenuRadio with the system as user data,
    sent to the switch's ID_SCHEMA_SET, whose update handler checks the
    radio of the system in use.
  - The settings hold the system under section, as the switch's save()
    writes it (key "unitSystem"); load() reads that name first and goes to
    the switch's load() only for a name among the form's systems, so that
    a hand-edited name of another system keeps the current one.  The
    values stand in a section of their own (section + ".values"), so that
    no row's key can meet the switch's entry; each is written with 17
    significant digits, which read back as the same double.
  - The switch goes before the rows: its destructor detaches them, and the
    rows go with the matrix after this destructor.  The menu pane is a
    child of the root window, so it goes here too.
*/

using namespace FX;

// Map
FXDEFMAP(ParameterForm) ParameterFormMap[]={
  FXMAPFUNC(SEL_REPLACED,ParameterForm::ID_ROW,ParameterForm::onRowChanged),
  FXMAPFUNC(SEL_COMMAND,ParameterForm::ID_SCHEMA,ParameterForm::onCmdSchema),
  };


// Object implementation
FXIMPLEMENT(ParameterForm,FXMatrix,ParameterFormMap,ARRAYNUMBER(ParameterFormMap))


namespace {

// The entry the switch's save() writes the system's name under
const FXchar schemaEntry[]="unitSystem";

// One row of the form
struct FormLine {
  ParameterWidget *row;         // The row; a child of the form
  std::string      key;         // The row's key
  };

// The units of a comma-separated list of unit texts, each as the row's dimension reads it
std::vector<CompoundUnit> unitsOf(const FXchar* list,const CompoundUnit& unit){
  std::vector<CompoundUnit> units;
  if(!list) return units;
  std::string text(list);
  size_t begin=0;
  while(begin<=text.size()){
    size_t end=text.find(',',begin);
    if(end==std::string::npos) end=text.size();
    const std::string one=text.substr(begin,end-begin);
    if(one.find_first_not_of(" \t")!=std::string::npos){
      int32_t status=UNITS_OK;
      const CompoundUnit read=parseCompound(one.c_str(),unit.count>0 ? &unit : NULL,&status);
      if(status==UNITS_OK) units.push_back(read);
      }
    begin=end+1;
    }
  return units;
  }

// A menu text that shows the name as it is: '&' would mark a hot key
FXString menuText(const FXchar* name){
  FXString text;
  for(const FXchar* c=name; *c; c++){
    if(*c=='&') text+='&';
    text+=*c;
    }
  return text;
  }

}


// What the form keeps
struct ParameterForm::Private {
  std::vector<FormLine>                     lines;        // The rows in table order
  std::unordered_map<std::string,FXint>     byKey;        // Row index by key
  std::unordered_map<const void*,FXint>     byRow;        // Row index by row
  std::vector<const UnitSchema*>            schemas;      // The systems offered
  UnitSchemaSwitch                         *units=nullptr;// The switch; owned
  FXMenuPane                               *menu=nullptr; // The View menu; owned
  };


// For the object factory
ParameterForm::ParameterForm():d(new Private){
  }


// Build the rows, the switch and the menu
ParameterForm::ParameterForm(FXComposite* p,const ParameterFormRow* rows,FXint count,const UnitSchema* const* schemas,FXint schemaCount,FXObject* tgt,FXSelector sel,FXuint opts,FXint ncols,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb,FXint hs,FXint vs):
  FXMatrix(p,3,(opts&~PARAMETER_FORM_CAPTION_BEFORE)|MATRIX_BY_COLUMNS,x,y,w,h,pl,pr,pt,pb,hs,vs),d(new Private){
  options|=(opts&PARAMETER_FORM_CAPTION_BEFORE);
  setTarget(tgt);
  setSelector(sel);
  d->units=new UnitSchemaSwitch(this,ID_SCHEMA);
  if(schemas && 0<schemaCount){
    for(FXint i=0; i<schemaCount; i++){
      if(schemas[i]) d->schemas.push_back(schemas[i]);
      }
    }
  else{
    d->schemas.push_back(builtinUnitSchema(UNIT_SCHEMA_SI));
    d->schemas.push_back(builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY));
    }
  // Owned by the shell, which is created before any menu title creates the pane
  d->menu=new FXMenuPane(getShell());
  for(const UnitSchema* schema : d->schemas){
    FXMenuRadio* radio=new FXMenuRadio(d->menu,menuText(schema->name),d->units,UnitSchemaSwitch::ID_SCHEMA_SET);
    radio->setUserData(const_cast<UnitSchema*>(schema));
    }
  d->lines.reserve(FXMAX(count,0));
  for(FXint i=0; rows && i<count; i++) build(rows[i],ncols);
  }


// One row of the table
void ParameterForm::build(const ParameterFormRow& r,FXint ncols){
  int32_t status=UNITS_OK;
  CompoundUnit unit=compoundOf(0,0);
  if(r.unit && r.unit[0]){
    unit=parseCompound(r.unit,NULL,&status);
    if(status!=UNITS_OK) unit=compoundOf(0,0);
    }
  FXuint rowOptions=TEXTFIELD_NORMAL;
  if(r.flags&ROW_READONLY) rowOptions|=TEXTFIELD_READONLY;
  if(options&PARAMETER_FORM_CAPTION_BEFORE) rowOptions|=ParameterWidget::PARAMETER_CAPTION_BEFORE;
  ParameterWidget* row=new ParameterWidget(unit,r.caption ? r.caption : "",this,ncols,this,ID_ROW,rowOptions);
  if(r.flags&ROW_INTEGER) row->setInteger(TRUE);
  const std::vector<CompoundUnit> offered=unitsOf(r.offered,unit);
  if(!offered.empty()) row->setOfferedCompounds(offered.data(),(FXint)offered.size());
  if(r.lo!=r.hi) row->setRange(r.lo,r.hi,unit);
  row->setRangeMode(r.rangeMode);
  if(0<r.step) row->setIncrement(r.step,unit);
  if(0<=r.decimals) row->setDecimals(r.decimals);
  else if(0<r.precision) row->setPrecision(r.precision);
  row->setValue(r.value);
  if(0<=r.kind) d->units->attach(row,r.kind);
  const FXint index=(FXint)d->lines.size();
  d->lines.push_back(FormLine{row,std::string(r.key ? r.key : "")});
  d->byKey.emplace(d->lines.back().key,index);
  d->byRow.emplace(row,index);
  }


// The row of a key
ParameterWidget* ParameterForm::row(const FXchar* key) const {
  if(!key) return NULL;
  const auto found=d->byKey.find(key);
  return found==d->byKey.end() ? NULL : d->lines[found->second].row;
  }


// Number of rows
FXint ParameterForm::getNumRows() const {
  return (FXint)d->lines.size();
  }


// Row by index
ParameterWidget* ParameterForm::getRowAt(FXint index) const {
  return (0<=index && index<(FXint)d->lines.size()) ? d->lines[index].row : NULL;
  }


// Key by index
const FXchar* ParameterForm::getRowKey(FXint index) const {
  return (0<=index && index<(FXint)d->lines.size()) ? d->lines[index].key.c_str() : NULL;
  }


// Value in SI
FXdouble ParameterForm::getValueSI(const FXchar* key) const {
  ParameterWidget* found=row(key);
  return found ? found->getValueSI() : 0.0;
  }


// Set the value in SI
FXbool ParameterForm::setValueSI(const FXchar* key,FXdouble v,FXbool notify){
  ParameterWidget* found=row(key);
  return found ? found->setValueSI(v,notify) : FALSE;
  }


// Switch the rows
FXbool ParameterForm::setSchema(const UnitSchema* schema,FXbool notify){
  return d->units->setSchema(schema,notify);
  }


// The system last chosen
const UnitSchema* ParameterForm::getSchema() const {
  return d->units->getSchema();
  }


// Number of systems offered
FXint ParameterForm::getNumSchemas() const {
  return (FXint)d->schemas.size();
  }


// System by index
const UnitSchema* ParameterForm::getSchemaAt(FXint index) const {
  return (0<=index && index<(FXint)d->schemas.size()) ? d->schemas[index] : NULL;
  }


// The switch
UnitSchemaSwitch* ParameterForm::getSchemaSwitch() const {
  return d->units;
  }


// The View menu
FXMenuPane* ParameterForm::getViewMenu() const {
  return d->menu;
  }


// Save the system and, on request, the values
void ParameterForm::save(FXRegistry& reg,const FXchar* section,FXbool values) const {
  if(!section) return;
  d->units->save(reg,section);
  if(!values) return;
  const FXString valueSection=FXString(section)+".values";
  for(const FormLine& line : d->lines){
    if(line.key.empty() || !line.row->isEditable()) continue;
    FXString text;
    text.format("%.17g",line.row->getValueSI());
    reg.writeStringEntry(valueSection.text(),line.key.c_str(),text.text());
    }
  }


// Load the system where it is one of the form's and, on request, the values
FXbool ParameterForm::load(FXRegistry& reg,const FXchar* section,FXbool values){
  if(!section) return FALSE;
  FXbool loaded=FALSE;
  const FXchar* name=reg.readStringEntry(section,schemaEntry,NULL);
  for(const UnitSchema* schema : d->schemas){
    if(name && strcmp(schema->name,name)==0){
      loaded=d->units->load(reg,section,d->schemas.data(),(FXint)d->schemas.size());
      break;
      }
    }
  if(values){
    const FXString valueSection=FXString(section)+".values";
    for(const FormLine& line : d->lines){
      if(line.key.empty() || !line.row->isEditable()) continue;
      const FXchar* text=reg.readStringEntry(valueSection.text(),line.key.c_str(),NULL);
      if(!text || !text[0]) continue;
      FXchar* end=NULL;
      const FXdouble v=strtod(text,&end);
      if(end==text || *end!='\0' || !std::isfinite(v)) continue;
      line.row->setValueSI(v,TRUE);
      }
    }
  return loaded;
  }


// A row changed: tell the target with its key
long ParameterForm::onRowChanged(FXObject* sender,FXSelector,void*){
  const auto found=d->byRow.find(sender);
  if(found==d->byRow.end()) return 0;
  if(target) target->tryHandle(this,FXSEL(SEL_REPLACED,message),(void*)d->lines[found->second].key.c_str());
  return 1;
  }


// The switch put the rows into a system
long ParameterForm::onCmdSchema(FXObject*,FXSelector,void* ptr){
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,message),ptr);
  return 1;
  }


// Create the rows and the menu pane
void ParameterForm::create(){
  FXMatrix::create();
  d->menu->create();
  }


// The menu pane and the switch go here, the rows with the matrix
ParameterForm::~ParameterForm(){
  delete d->menu;
  delete d->units;
  delete d;
  d=(Private*)-1L;
  }
