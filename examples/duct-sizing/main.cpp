/********************************************************************************
*                                                                               *
*                        D u c t   S i z i n g   F o r m                        *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* A form of Mensuro's parameter rows for sizing a rectangular air duct: eleven  *
* inputs (air flow, duct width and height, length, parallel ducts, air         *
* temperature and pressure, roughness, fittings, fan efficiency, running time)  *
* and nine results (air velocity, density, hydraulic diameter, Reynolds        *
* number, friction factor, pressure gradient, pressure loss, fan power, energy  *
* a year). The View menu puts the form into SI or US customary units through a  *
* UnitSchemaSwitch; the choice is kept in the user's settings between runs.     *
*                                                                               *
*   duct-sizing                 shows the window until it is closed            *
*   duct-sizing --check         prints the unit system it loaded, then the     *
*                               inputs and results in SI units, switches to US *
*                               customary units and back, and ends (status 0   *
*                               when every row came back bit for bit)          *
*   duct-sizing --choose NAME   chooses the unit system NAME from the View     *
*                               menu, saves the choice and ends                *
********************************************************************************/
#include <fx.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include <mensuro/units/units.h>
#include <mensuro/widgets/ParameterWidget.h>
#include <mensuro/widgets/UnitSchemaSwitch.h>

using namespace FX;

/*
  Notes:
  - The rows of a catalogue unit (lengths, temperature, pressure, power,
    energy) and the rows of the pure number (Reynolds number, friction
    factor, fittings, fan efficiency) and the integer row (parallel ducts)
    are ParameterWidgets; those of a catalogue unit are attached to the
    switch, with the kind that chooses their unit: the widths, heights and
    roughness are sizes (mm, in), the losses small pressures (Pa, inH2O).
  - The air flow, the velocity, the density and the pressure gradient are
    in compound units (m^3/h, ft/min, kg/m^3, inH2O/(100 ft)).  Their rows
    are rows of the pure number whose caption names the unit; the window
    looks their unit up in the current schema (findSchemaRule) and
    converts them with convertCompound when the switch has changed the
    others, keeping each one's value from before the switch so that a
    switch back gives it bit for bit, as the switch does for its rows.
  - The air velocity has a kind of its own, VELOCITY_KIND: the US
    customary schema of this program shows it in ft/min, where the
    built-in one would show ft/s; in SI it falls back to the rule for any
    velocity, m/s.
  - The results follow every SEL_REPLACED of an input, and the switch's
    SEL_COMMAND; they are computed in SI from getValueIn.
  - Formulas: density p/(R T) with R = 287.05 J/(kg K); viscosity by
    Sutherland's law; the flow shared by the parallel ducts; hydraulic
    diameter 2WH/(W+H); friction factor by Colebrook's equation, solved by
    fixed-point iteration; gradient f/D * rho v^2/2; loss over the length
    plus the fittings' sum K * rho v^2/2; fan power Q dp / efficiency.
*/

namespace {

// The air velocity's own kind, above the predefined ones
const FXint VELOCITY_KIND=UNIT_KIND_USER+1;

// The gas constant of dry air, J/(kg K)
const FXdouble AIR_GAS_CONSTANT=287.05;

// A prefixed unit by its symbols
UnitSpec unit(const FXchar* prefix,const FXchar* symbol){
  UnitSpec spec={prefixBySymbol(prefix),unitBySymbol(symbol)};
  return spec;
  }

// A compound of up to three factors by their symbols ("" for none)
CompoundUnit compound(const FXchar* p1,const FXchar* u1,FXint e1,const FXchar* p2="",const FXchar* u2="",FXint e2=0,const FXchar* p3="",const FXchar* u3="",FXint e3=0,FXdouble number=1.0){
  CompoundUnit c=compoundOf(prefixBySymbol(p1),unitBySymbol(u1));
  c.factors[0].exponent=e1;
  if(e2){ c.factors[c.count].prefix=prefixBySymbol(p2); c.factors[c.count].unit=unitBySymbol(u2); c.factors[c.count].exponent=e2; c.count++; }
  if(e3){ c.factors[c.count].prefix=prefixBySymbol(p3); c.factors[c.count].unit=unitBySymbol(u3); c.factors[c.count].exponent=e3; c.count++; }
  c.number=number;
  return c;
  }

// The program's US customary schema: the built-in one with the air
// velocity in ft/min
const UnitSchema* ductsUS(){
  static UnitSchema schema;
  static FXbool made=FALSE;
  if(!made){
    schema=*builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY);
    setSchemaName(&schema,"US customary, ducts");
    setSchemaUnit(&schema,VELOCITY_KIND,compound("","ft",1,"","min",-1),50.0);
    made=TRUE;
    }
  return &schema;
  }

enum {
  FLOW,WIDTH,HEIGHT,LENGTH,DUCTS,TEMPERATURE,PRESSURE,ROUGHNESS,FITTINGS,EFFICIENCY,HOURS,
  VELOCITY,DENSITY,DIAMETER,REYNOLDS,FRICTION,GRADIENT,LOSS,POWER,ENERGY,
  ROWS,INPUTS=VELOCITY
  };

// One row of the form
struct FormRow {
  const FXchar* caption;
  UnitSpec      unit;           // its catalogue unit; (0,0) for a number or a compound row
  FXint         compound;       // which compound row: 0 for none, else 1 + its index
  FXint         kind;           // the kind it is attached with; -1: not attached
  FXdouble      value;          // the value it opens with (inputs)
  FXdouble      step;           // in unit; 0 for a result
  FXdouble      lo,hi;          // limits in unit
  FXint         decimals;       // fixed decimals; -1 for significant digits
  };

const FormRow form[ROWS]={
  {"Air flow",unit("",""),1,UNIT_KIND_ANY,1800.0,100.0,1.0,1e6,0},
  {"Duct width",unit("m","m"),0,UNIT_KIND_SIZE,300.0,10.0,50.0,3000.0,0},
  {"Duct height",unit("m","m"),0,UNIT_KIND_SIZE,200.0,10.0,50.0,3000.0,0},
  {"Duct length",unit("","m"),0,UNIT_KIND_ANY,50.0,1.0,0.1,1000.0,1},
  {"Parallel ducts",unit("",""),0,-1,1.0,1.0,1.0,20.0,-1},
  {"Air temperature",unit("","degC"),0,UNIT_KIND_ANY,20.0,1.0,-40.0,120.0,1},
  {"Air pressure",unit("k","Pa"),0,UNIT_KIND_ANY,101.325,1.0,60.0,120.0,3},
  {"Roughness",unit("m","m"),0,UNIT_KIND_SIZE,0.09,0.01,0.0,10.0,3},
  {"Fittings, sum of K",unit("",""),0,-1,1.5,0.1,0.0,100.0,2},
  {"Fan efficiency",unit("",""),0,-1,0.6,0.05,0.05,1.0,2},
  {"Running time a year",unit("","h"),0,-1,4000.0,100.0,0.0,8784.0,0},
  {"Air velocity",unit("",""),2,VELOCITY_KIND,0.0,0.0,0.0,0.0,2},
  {"Air density",unit("",""),3,UNIT_KIND_ANY,0.0,0.0,0.0,0.0,4},
  {"Hydraulic diameter",unit("m","m"),0,UNIT_KIND_SIZE,0.0,0.0,0.0,0.0,1},
  {"Reynolds number",unit("",""),0,-1,0.0,0.0,0.0,0.0,0},
  {"Friction factor",unit("",""),0,-1,0.0,0.0,0.0,0.0,5},
  {"Pressure gradient",unit("",""),4,UNIT_KIND_ANY,0.0,0.0,0.0,0.0,3},
  {"Pressure loss",unit("","Pa"),0,UNIT_KIND_SMALL_PRESSURE,0.0,0.0,0.0,0.0,1},
  {"Fan power",unit("k","W"),0,UNIT_KIND_ANY,0.0,0.0,0.0,0.0,3},
  {"Energy a year",unit("k","J"),0,UNIT_KIND_ANY,0.0,0.0,0.0,0.0,0},
  };

// The compound rows' units in SI, by the FormRow::compound index
const FXint COMPOUNDS=4;
CompoundUnit compoundSI(FXint which){
  switch(which){
    case 1: return compound("","m",3,"","h",-1);
    case 2: return compound("","m",1,"","s",-1);
    case 3: return compound("k","g",1,"","m",-3);
    default: return compound("","Pa",1,"","m",-1);
    }
  }

// A compound's text: UTF-8 for the captions ("m³/h"), ASCII for --check
FXString compoundText(const CompoundUnit& c,FXint style=UNITS_STYLE_UTF8){
  FXchar text[COMPOUND_TEXT_SIZE];
  if(formatCompound(c,style,text,sizeof(text))<0) return FXString("?");
  return FXString(text);
  }

}


class DuctWindow : public FXMainWindow {
  FXDECLARE(DuctWindow)
protected:
  FXMenuPane       *viewMenu;
  UnitSchemaSwitch *units;
  ParameterWidget  *rows[ROWS];
  FXLabel          *captions[ROWS];
  CompoundUnit      shown[ROWS];        // a compound row's unit now
  CompoundUnit      originUnit[ROWS];   // a compound row's value before the last switch, and its unit
  FXdouble          originValue[ROWS];
  FXdouble          leftValue[ROWS];    // what the last switch left in it
protected:
  DuctWindow():viewMenu(NULL),units(NULL){}
private:
  DuctWindow(const DuctWindow&);
  DuctWindow &operator=(const DuctWindow&);
public:
  enum {
    ID_ROW=FXMainWindow::ID_LAST,
    ID_UNITS,
    ID_LAST
    };
public:
  long onRowChanged(FXObject*,FXSelector,void*);
  long onCmdUnits(FXObject*,FXSelector,void*);
public:
  DuctWindow(FXApp* a);
  ParameterWidget* getRow(FXint i) const { return rows[i]; }
  UnitSchemaSwitch* getUnits() const { return units; }
  FXdouble valueSI(FXint i) const;
  void setValueSI(FXint i,FXdouble v);
  FXString unitText(FXint i) const;
  void recompute();
  void followCompounds();
  virtual void create();
  virtual ~DuctWindow();
  };


// Map
FXDEFMAP(DuctWindow) DuctWindowMap[]={
  FXMAPFUNC(SEL_REPLACED,DuctWindow::ID_ROW,DuctWindow::onRowChanged),
  FXMAPFUNC(SEL_COMMAND,DuctWindow::ID_UNITS,DuctWindow::onCmdUnits),
  };

FXIMPLEMENT(DuctWindow,FXMainWindow,DuctWindowMap,ARRAYNUMBER(DuctWindowMap))


// The menu and the rows, two columns of caption and row, built from the table
DuctWindow::DuctWindow(FXApp* a):FXMainWindow(a,"Duct sizing",NULL,NULL,DECOR_ALL,0,0,640,620){
  FXMenuBar *menubar=new FXMenuBar(this,LAYOUT_SIDE_TOP|LAYOUT_FILL_X);
  units=new UnitSchemaSwitch(this,ID_UNITS);
  viewMenu=new FXMenuPane(this);
  new FXMenuRadio(viewMenu,"&SI units",units,UnitSchemaSwitch::ID_SCHEMA_SI);
  FXMenuRadio* us=new FXMenuRadio(viewMenu,"&US customary units",units,UnitSchemaSwitch::ID_SCHEMA_SET);
  us->setUserData(const_cast<UnitSchema*>(ductsUS()));
  new FXMenuTitle(menubar,"&View",NULL,viewMenu);
  FXVerticalFrame *frame=new FXVerticalFrame(this,LAYOUT_FILL_X|LAYOUT_FILL_Y);
  for(FXint i=0; i<ROWS; i++){
    const FormRow& r=form[i];
    if(i==INPUTS) new FXHorizontalSeparator(frame);
    FXHorizontalFrame *line=new FXHorizontalFrame(frame,LAYOUT_FILL_X,0,0,0,0,0,0,0,0);
    const FXbool result=(i>=INPUTS);
    rows[i]=new ParameterWidget(r.unit.prefix,r.unit.unit,NULL,line,16,this,ID_ROW,TEXTFIELD_NORMAL|(result ? TEXTFIELD_READONLY : 0));
    captions[i]=new FXLabel(line,r.caption,NULL,LABEL_NORMAL);
    shown[i]=compoundOf(0,0);
    originValue[i]=leftValue[i]=0.0;
    if(r.compound) shown[i]=compoundSI(r.compound);
    originUnit[i]=shown[i];
    if(r.unit.unit==0 && r.compound==0 && r.decimals==-1) rows[i]->setInteger(TRUE);
    if(!result){
      rows[i]->setRange(r.lo,r.hi,r.unit.prefix,r.unit.unit);
      rows[i]->setIncrement(r.step,r.unit.prefix,r.unit.unit);
      rows[i]->setValue(r.value);
      }
    if(r.decimals>=0) rows[i]->setDecimals(r.decimals);
    if(r.kind>=0 && r.unit.unit!=0) units->attach(rows[i],r.kind);
    captions[i]->setText(FXString(r.caption)+(r.compound ? " ("+compoundText(shown[i])+")" : FXString("")));
    }
  recompute();
  }


// A row's value in the coherent SI unit of its dimension
FXdouble DuctWindow::valueSI(FXint i) const {
  if(!form[i].compound) return rows[i]->getValueSI();
  const FXdouble v=convertCompound(rows[i]->getValue(),shown[i],compoundSI(form[i].compound),NULL);
  return form[i].compound==1 ? v/3600.0 : v;
  }


// Set a result given in the coherent SI unit of its dimension
void DuctWindow::setValueSI(FXint i,FXdouble v){
  if(!form[i].compound){
    rows[i]->setValueSI(v);
    return;
    }
  const FXdouble inSI=(form[i].compound==1) ? v*3600.0 : v;
  rows[i]->setValue(convertCompound(inSI,compoundSI(form[i].compound),shown[i],NULL));
  }


// Friction factor by Colebrook's equation, fixed-point iteration from the
// fully rough value
static FXdouble colebrook(FXdouble reynolds,FXdouble relativeRoughness){
  FXdouble x=-2.0*std::log10(relativeRoughness/3.7);
  for(FXint k=0; k<100; k++){
    const FXdouble next=-2.0*std::log10(relativeRoughness/3.7+2.51*x/reynolds);
    if(std::fabs(next-x)<=1e-15*std::fabs(next)){ x=next; break; }
    x=next;
    }
  return 1.0/(x*x);
  }


// Every result again, in SI
void DuctWindow::recompute(){
  const FXdouble flow=valueSI(FLOW)/rows[DUCTS]->getValue();
  const FXdouble width=valueSI(WIDTH),height=valueSI(HEIGHT);
  const FXdouble kelvin=valueSI(TEMPERATURE),pascal=valueSI(PRESSURE);
  const FXdouble density=pascal/(AIR_GAS_CONSTANT*kelvin);
  const FXdouble viscosity=1.458e-6*std::pow(kelvin,1.5)/(kelvin+110.4);
  const FXdouble velocity=flow/(width*height);
  const FXdouble diameter=2.0*width*height/(width+height);
  const FXdouble reynolds=density*velocity*diameter/viscosity;
  const FXdouble friction=colebrook(reynolds,valueSI(ROUGHNESS)/diameter);
  const FXdouble dynamic=0.5*density*velocity*velocity;
  const FXdouble gradient=friction/diameter*dynamic;
  const FXdouble loss=gradient*valueSI(LENGTH)+rows[FITTINGS]->getValue()*dynamic;
  const FXdouble power=valueSI(FLOW)*loss/rows[EFFICIENCY]->getValue();
  setValueSI(VELOCITY,velocity);
  setValueSI(DENSITY,density);
  setValueSI(DIAMETER,diameter);
  setValueSI(REYNOLDS,reynolds);
  setValueSI(FRICTION,friction);
  setValueSI(GRADIENT,gradient);
  setValueSI(LOSS,loss);
  setValueSI(POWER,power);
  setValueSI(ENERGY,power*valueSI(HOURS));
  }


// The compound rows follow the schema the switch has set: each from its
// value before the switch while it still holds what the last switch left,
// with its limits and step
void DuctWindow::followCompounds(){
  const UnitSchema* schema=units->getSchema();
  for(FXint i=0; i<ROWS; i++){
    if(!form[i].compound) continue;
    const FXdouble now=rows[i]->getValue();
    if(std::memcmp(&now,&leftValue[i],sizeof(FXdouble))!=0){
      originValue[i]=now;
      originUnit[i]=shown[i];
      }
    const UnitSchemaRule* rule=findSchemaRule(schema,form[i].kind,compoundDimension(shown[i]));
    const CompoundUnit si=compoundSI(form[i].compound);
    int32_t status=UNITS_OK;
    if(rule && !sameCompound(rule->unit,shown[i])){
      const CompoundUnit next=rule->unit;
      const FXdouble v=sameCompound(next,originUnit[i]) ? originValue[i] : convertCompound(originValue[i],originUnit[i],next,&status);
      if(status==UNITS_OK){
        shown[i]=next;
        if(form[i].step>0.0){
          rows[i]->setRange(convertCompound(form[i].lo,si,next,NULL),convertCompound(form[i].hi,si,next,NULL),0,0);
          rows[i]->setIncrement(sameCompound(next,si) ? form[i].step : followStep(form[i].step,si,next,NULL),0,0);
          }
        rows[i]->setValue(v);
        captions[i]->setText(FXString(form[i].caption)+" ("+compoundText(next)+")");
        }
      }
    leftValue[i]=rows[i]->getValue();
    }
  }


// The unit text a row shows
FXString DuctWindow::unitText(FXint i) const {
  if(form[i].compound) return compoundText(shown[i],UNITS_STYLE_ASCII);
  if(form[i].unit.unit==0) return "";
  return rows[i]->getUnitField()->getText();
  }


// An input changed: compute the results again
long DuctWindow::onRowChanged(FXObject* sender,FXSelector,void*){
  for(FXint i=0; i<INPUTS; i++){
    if(sender==rows[i]){
      recompute();
      return 1;
      }
    }
  return 1;
  }


// The switch has put its rows into the new system: the compound rows
// follow, then the results; the choice is saved
long DuctWindow::onCmdUnits(FXObject*,FXSelector,void*){
  followCompounds();
  recompute();
  for(FXint i=INPUTS; i<ROWS; i++){
    if(form[i].compound) leftValue[i]=rows[i]->getValue();
    }
  units->save(getApp()->reg(),"View");
  return 1;
  }


void DuctWindow::create(){
  FXMainWindow::create();
  show(PLACEMENT_SCREEN);
  }


// The menu pane is a child of the root window: it goes with its owner; the
// switch leaves the rows as they are
DuctWindow::~DuctWindow(){
  delete viewMenu;
  delete units;
  }


namespace {

// Print the unit system, then every row as a number in SI and as it shows
void printRows(const FXchar* step,DuctWindow* window){
  printf("%s: %s\n",step,window->getUnits()->getSchema()->name);
  for(FXint i=0; i<ROWS; i++){
    printf("  %-22s %-24.17g %s %s\n",form[i].caption,window->valueSI(i),window->getRow(i)->getText().text(),window->unitText(i).text());
    }
  }


// A row's state, bit for bit
struct Shown {
  FXdouble value;
  FXString unit;
  FXString text;
  };

}


int main(int argc,char *argv[]){
  const bool check=(argc>1 && strcmp(argv[1],"--check")==0);
  const bool choose=(argc>2 && strcmp(argv[1],"--choose")==0);
  FXApp application("DuctSizing","Mensuro");
  application.init(argc,argv);
  unitsInit();
  DuctWindow *window=new DuctWindow(&application);
  application.create();

  // The unit system chosen in an earlier run, SI the first time
  const UnitSchema* known[]={ductsUS()};
  if(!window->getUnits()->load(application.reg(),"View",known,1)) window->getUnits()->setSchema(builtinUnitSchema(UNIT_SCHEMA_SI));
  if(choose){
    // As the View menu's radio does it
    const UnitSchema* next=strcmp(argv[2],ductsUS()->name)==0 ? ductsUS() : strcmp(argv[2],"SI")==0 ? builtinUnitSchema(UNIT_SCHEMA_SI) : NULL;
    if(!next) return 2;
    window->getUnits()->handle(NULL,FXSEL(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SET),const_cast<UnitSchema*>(next));
    application.reg().write();
    return 0;
    }
  if(!check) return application.run();

  // SI, then US customary units and back, as the View menu does it
  const UnitSchema* started=window->getUnits()->getSchema();
  printf("loaded: %s\n",started->name);
  window->getUnits()->handle(NULL,FXSEL(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SI),NULL);
  printRows("SI",window);
  Shown before[ROWS];
  for(FXint i=0; i<ROWS; i++){
    before[i].value=window->getRow(i)->getValue();
    before[i].unit=window->unitText(i);
    before[i].text=window->getRow(i)->getText();
    }
  window->getUnits()->handle(NULL,FXSEL(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SET),const_cast<UnitSchema*>(ductsUS()));
  printRows("US",window);
  window->getUnits()->handle(NULL,FXSEL(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SI),NULL);
  printRows("SI again",window);
  bool back=true;
  for(FXint i=0; i<ROWS; i++){
    const FXdouble now=window->getRow(i)->getValue();
    if(std::memcmp(&now,&before[i].value,sizeof(FXdouble))!=0 || window->unitText(i)!=before[i].unit || window->getRow(i)->getText()!=before[i].text){
      printf("not back: %s\n",form[i].caption);
      back=false;
      }
    }
  // The run leaves the user's choice as it found it
  window->getUnits()->setSchema(started);
  window->getUnits()->save(application.reg(),"View");
  application.reg().write();
  return back ? 0 : 1;
  }
