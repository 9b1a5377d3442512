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
  - Every row is a ParameterWidget: in a catalogue unit (lengths,
    temperature, pressure), in a compound unit (the air flow in m^3/h, the
    velocity, the density in kg/m^3, the pressure gradient in Pa/m, the fan
    power, which US customary units show in Btu/h), of the pure number
    (Reynolds number, friction factor, fittings, fan efficiency) or of
    whole numbers (parallel ducts).  The rows with a unit are attached to
    the switch, with the kind that chooses their unit: the widths, heights,
    roughness and diameter are sizes (mm, in), the pressure loss a small
    pressure (Pa, inH2O).  The running time, in hours in both systems, is
    not attached.
  - The air velocity has a kind of its own, VELOCITY_KIND: the US
    customary schema of this program shows it in ft/min, where the
    built-in one would show ft/s; in SI it falls back to the rule for any
    velocity, m/s.
  - The results follow every SEL_REPLACED of an input, and the switch's
    SEL_COMMAND; they are computed in SI from getValueSI and set with
    setValueSI.  The choice of system is saved at each switch.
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

// The program's US customary schema: the built-in one with the air
// velocity in ft/min
const UnitSchema* ductsUS(){
  static UnitSchema schema;
  static FXbool made=FALSE;
  if(!made){
    schema=*builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY);
    setSchemaName(&schema,"US customary, ducts");
    setSchemaUnit(&schema,VELOCITY_KIND,parseCompound("ft/min",NULL,NULL),50.0);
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
  const FXchar* unit;           // its unit as the program writes it; "" for the pure number
  FXint         kind;           // the kind it is attached with; -1: not attached
  FXdouble      value;          // the value it opens with (inputs)
  FXdouble      step;           // in unit; 0 for a result
  FXdouble      lo,hi;          // limits in unit
  FXint         decimals;       // fixed decimals; -1 for significant digits
  FXbool        whole;          // an integer row
  };

const FormRow form[ROWS]={
  {"Air flow","m^3/h",UNIT_KIND_ANY,1800.0,100.0,1.0,1e6,0,FALSE},
  {"Duct width","mm",UNIT_KIND_SIZE,300.0,10.0,50.0,3000.0,0,FALSE},
  {"Duct height","mm",UNIT_KIND_SIZE,200.0,10.0,50.0,3000.0,0,FALSE},
  {"Duct length","m",UNIT_KIND_ANY,50.0,1.0,0.1,1000.0,1,FALSE},
  {"Parallel ducts","",-1,1.0,1.0,1.0,20.0,-1,TRUE},
  {"Air temperature","degC",UNIT_KIND_ANY,20.0,1.0,-40.0,120.0,1,FALSE},
  {"Air pressure","kPa",UNIT_KIND_ANY,101.325,1.0,60.0,120.0,3,FALSE},
  {"Roughness","mm",UNIT_KIND_SIZE,0.09,0.01,0.0,10.0,3,FALSE},
  {"Fittings, sum of K","",-1,1.5,0.1,0.0,100.0,2,FALSE},
  {"Fan efficiency","",-1,0.6,0.05,0.05,1.0,2,FALSE},
  {"Running time a year","h",-1,4000.0,100.0,0.0,8784.0,0,FALSE},
  {"Air velocity","m/s",VELOCITY_KIND,0.0,0.0,0.0,0.0,2,FALSE},
  {"Air density","kg/m^3",UNIT_KIND_ANY,0.0,0.0,0.0,0.0,4,FALSE},
  {"Hydraulic diameter","mm",UNIT_KIND_SIZE,0.0,0.0,0.0,0.0,1,FALSE},
  {"Reynolds number","",-1,0.0,0.0,0.0,0.0,0,FALSE},
  {"Friction factor","",-1,0.0,0.0,0.0,0.0,5,FALSE},
  {"Pressure gradient","Pa/m",UNIT_KIND_ANY,0.0,0.0,0.0,0.0,3,FALSE},
  {"Pressure loss","Pa",UNIT_KIND_SMALL_PRESSURE,0.0,0.0,0.0,0.0,1,FALSE},
  {"Fan power","kW",UNIT_KIND_ANY,0.0,0.0,0.0,0.0,3,FALSE},
  {"Energy a year","kJ",UNIT_KIND_ANY,0.0,0.0,0.0,0.0,0,FALSE},
  };

// A unit text of the table as a compound
CompoundUnit unitOf(const FXchar* text){
  return parseCompound(text,NULL,NULL);
  }

}


class DuctWindow : public FXMainWindow {
  FXDECLARE(DuctWindow)
protected:
  FXMenuPane       *viewMenu;
  UnitSchemaSwitch *units;
  ParameterWidget  *rows[ROWS];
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
  FXdouble valueSI(FXint i) const { return rows[i]->getValueSI(); }
  FXString unitText(FXint i) const;
  void recompute();
  virtual void create();
  virtual ~DuctWindow();
  };


// Map
FXDEFMAP(DuctWindow) DuctWindowMap[]={
  FXMAPFUNC(SEL_REPLACED,DuctWindow::ID_ROW,DuctWindow::onRowChanged),
  FXMAPFUNC(SEL_COMMAND,DuctWindow::ID_UNITS,DuctWindow::onCmdUnits),
  };

FXIMPLEMENT(DuctWindow,FXMainWindow,DuctWindowMap,ARRAYNUMBER(DuctWindowMap))


// The menu and the rows, a line each, built from the table
DuctWindow::DuctWindow(FXApp* a):FXMainWindow(a,"Duct sizing",NULL,NULL,DECOR_ALL,0,0,560,620){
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
    const CompoundUnit unit=unitOf(r.unit);
    const FXbool result=(i>=INPUTS);
    if(i==INPUTS) new FXHorizontalSeparator(frame);
    FXHorizontalFrame *line=new FXHorizontalFrame(frame,LAYOUT_FILL_X,0,0,0,0,0,0,0,0);
    rows[i]=new ParameterWidget(unit,r.caption,line,14,this,ID_ROW,TEXTFIELD_NORMAL|(result ? TEXTFIELD_READONLY : 0));
    if(r.whole) rows[i]->setInteger(TRUE);
    if(!result){
      rows[i]->setRange(r.lo,r.hi,unit);
      rows[i]->setIncrement(r.step,unit);
      rows[i]->setValue(r.value);
      }
    if(r.decimals>=0) rows[i]->setDecimals(r.decimals);
    if(r.kind>=0) units->attach(rows[i],r.kind);
    }
  recompute();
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
  rows[VELOCITY]->setValueSI(velocity);
  rows[DENSITY]->setValueSI(density);
  rows[DIAMETER]->setValueSI(diameter);
  rows[REYNOLDS]->setValueSI(reynolds);
  rows[FRICTION]->setValueSI(friction);
  rows[GRADIENT]->setValueSI(gradient);
  rows[LOSS]->setValueSI(loss);
  rows[POWER]->setValueSI(power);
  rows[ENERGY]->setValueSI(power*valueSI(HOURS));
  }


// The unit text a row shows, ASCII
FXString DuctWindow::unitText(FXint i) const {
  FXchar text[COMPOUND_TEXT_SIZE];
  if(formatCompound(rows[i]->getUnit(),UNITS_STYLE_ASCII,text,sizeof(text))<0) return FXString("?");
  return FXString(text);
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


// The switch has put every row into the new system: the results follow
// from the inputs as they now stand, and the choice is saved
long DuctWindow::onCmdUnits(FXObject*,FXSelector,void*){
  recompute();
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
