/********************************************************************************
*                                                                               *
*                        D u c t   S i z i n g   F o r m                        *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* A ParameterForm for sizing a rectangular air duct, built from a table: eleven*
* inputs (air flow, duct width and height, length, parallel ducts, air         *
* temperature and pressure, roughness, fittings, fan efficiency, running time)  *
* and nine results (air velocity, density, hydraulic diameter, Reynolds        *
* number, friction factor, pressure gradient, pressure loss, fan power, energy  *
* a year). The form's View menu puts it into SI or US customary units; the     *
* choice is kept in the user's settings between runs.                           *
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
#include <mensuro/widgets/ParameterForm.h>
#include <mensuro/widgets/UnitSchemaSwitch.h>

using namespace FX;

/*
  Notes:
  - The form is one table of ParameterFormRow, a row a line: its key, its
    caption, its unit (a catalogue unit, a compound such as m^3/h, kg/m^3
    or Pa/m, or "" for the pure number: Reynolds number, friction factor,
    fittings, fan efficiency, parallel ducts, the last of whole numbers),
    the kind it is attached to the form's unit system switch with, its
    value, limits, step and decimals, and whether it is a result.  The
    widths, heights, roughness and diameter are sizes (mm, in), the
    pressure loss a small pressure (Pa, inH2O); the running time, in hours
    in both systems, is not attached (kind -1).
  - The air velocity has a kind of its own, VELOCITY_KIND: the US
    customary system of this program shows it in ft/min, where the
    built-in one would show ft/s; in SI it falls back to the rule for any
    velocity, m/s.  The form's View menu offers SI and that system.
  - The results follow every change of an input, which the form tells with
    the row's key, and every switch; they are computed in SI from
    getValueSI and set with setValueSI.  The choice of system is saved at
    each switch.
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

const FXuint RESULT=ParameterForm::ROW_READONLY;
const FXuint WHOLE=ParameterForm::ROW_INTEGER;
const FXuint NEAREST=ParameterWidget::RANGE_NEAREST;

// The form, inputs first, then the results
const ParameterFormRow form[]={
  // key           caption                unit      kind                      value    lo     hi      mode     step   dec prec flags   offered
  {"flow",        "Air flow",            "m^3/h",  UNIT_KIND_ANY,            1800.0,  1.0,   1e6,    0,       100.0, 0,  0,   0,      NULL},
  {"width",       "Duct width",          "mm",     UNIT_KIND_SIZE,           300.0,   50.0,  3000.0, 0,       10.0,  0,  0,   0,      NULL},
  {"height",      "Duct height",         "mm",     UNIT_KIND_SIZE,           200.0,   50.0,  3000.0, 0,       10.0,  0,  0,   0,      NULL},
  {"length",      "Duct length",         "m",      UNIT_KIND_ANY,            50.0,    0.1,   1000.0, 0,       1.0,   1,  0,   0,      NULL},
  {"ducts",       "Parallel ducts",      "",       -1,                       1.0,     1.0,   20.0,   NEAREST, 1.0,   -1, 0,   WHOLE,  NULL},
  {"temperature", "Air temperature",     "degC",   UNIT_KIND_ANY,            20.0,    -40.0, 120.0,  0,       1.0,   1,  0,   0,      NULL},
  {"pressure",    "Air pressure",        "kPa",    UNIT_KIND_ANY,            101.325, 60.0,  120.0,  0,       1.0,   3,  0,   0,      NULL},
  {"roughness",   "Roughness",           "mm",     UNIT_KIND_SIZE,           0.09,    0.0,   10.0,   0,       0.01,  3,  0,   0,      NULL},
  {"fittings",    "Fittings, sum of K",  "",       -1,                       1.5,     0.0,   100.0,  0,       0.1,   2,  0,   0,      NULL},
  {"efficiency",  "Fan efficiency",      "",       -1,                       0.6,     0.05,  1.0,    0,       0.05,  2,  0,   0,      NULL},
  {"hours",       "Running time a year", "h",      -1,                       4000.0,  0.0,   8784.0, 0,       100.0, 0,  0,   0,      NULL},
  {"velocity",    "Air velocity",        "m/s",    VELOCITY_KIND,            0.0,     0.0,   0.0,    0,       0.0,   2,  0,   RESULT, NULL},
  {"density",     "Air density",         "kg/m^3", UNIT_KIND_ANY,            0.0,     0.0,   0.0,    0,       0.0,   4,  0,   RESULT, NULL},
  {"diameter",    "Hydraulic diameter",  "mm",     UNIT_KIND_SIZE,           0.0,     0.0,   0.0,    0,       0.0,   1,  0,   RESULT, NULL},
  {"reynolds",    "Reynolds number",     "",       -1,                       0.0,     0.0,   0.0,    0,       0.0,   0,  0,   RESULT, NULL},
  {"friction",    "Friction factor",     "",       -1,                       0.0,     0.0,   0.0,    0,       0.0,   5,  0,   RESULT, NULL},
  {"gradient",    "Pressure gradient",   "Pa/m",   UNIT_KIND_ANY,            0.0,     0.0,   0.0,    0,       0.0,   3,  0,   RESULT, NULL},
  {"loss",        "Pressure loss",       "Pa",     UNIT_KIND_SMALL_PRESSURE, 0.0,     0.0,   0.0,    0,       0.0,   1,  0,   RESULT, NULL},
  {"power",       "Fan power",           "kW",     UNIT_KIND_ANY,            0.0,     0.0,   0.0,    0,       0.0,   3,  0,   RESULT, NULL},
  {"energy",      "Energy a year",       "kWh",    UNIT_KIND_ANY,            0.0,     0.0,   0.0,    0,       0.0,   0,  0,   RESULT, NULL},
  };

// The first result row
const FXint INPUTS=11;
const FXint ROWS=ARRAYNUMBER(form);

}


class DuctWindow : public FXMainWindow {
  FXDECLARE(DuctWindow)
protected:
  ParameterForm    *rows;
protected:
  DuctWindow():rows(NULL){}
private:
  DuctWindow(const DuctWindow&);
  DuctWindow &operator=(const DuctWindow&);
public:
  enum {
    ID_FORM=FXMainWindow::ID_LAST,
    ID_LAST
    };
public:
  long onRowChanged(FXObject*,FXSelector,void*);
  long onCmdUnits(FXObject*,FXSelector,void*);
public:
  DuctWindow(FXApp* a);
  ParameterForm* getForm() const { return rows; }
  FXdouble valueSI(const FXchar* key) const { return rows->getValueSI(key); }
  FXString unitText(FXint i) const;
  void recompute();
  virtual void create();
  };


// Map
FXDEFMAP(DuctWindow) DuctWindowMap[]={
  FXMAPFUNC(SEL_REPLACED,DuctWindow::ID_FORM,DuctWindow::onRowChanged),
  FXMAPFUNC(SEL_COMMAND,DuctWindow::ID_FORM,DuctWindow::onCmdUnits),
  };

FXIMPLEMENT(DuctWindow,FXMainWindow,DuctWindowMap,ARRAYNUMBER(DuctWindowMap))


// The menu and the form, built from the table
DuctWindow::DuctWindow(FXApp* a):FXMainWindow(a,"Duct sizing",NULL,NULL,DECOR_ALL,0,0,560,620){
  FXMenuBar *menubar=new FXMenuBar(this,LAYOUT_SIDE_TOP|LAYOUT_FILL_X);
  const UnitSchema* systems[]={builtinUnitSchema(UNIT_SCHEMA_SI),ductsUS()};
  rows=new ParameterForm(this,form,ROWS,systems,2,this,ID_FORM,LAYOUT_FILL_X|LAYOUT_FILL_Y);
  new FXMenuTitle(menubar,"&View",NULL,rows->getViewMenu());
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
  const FXdouble flow=valueSI("flow")/valueSI("ducts");
  const FXdouble width=valueSI("width"),height=valueSI("height");
  const FXdouble kelvin=valueSI("temperature"),pascal=valueSI("pressure");
  const FXdouble density=pascal/(AIR_GAS_CONSTANT*kelvin);
  const FXdouble viscosity=1.458e-6*std::pow(kelvin,1.5)/(kelvin+110.4);
  const FXdouble velocity=flow/(width*height);
  const FXdouble diameter=2.0*width*height/(width+height);
  const FXdouble reynolds=density*velocity*diameter/viscosity;
  const FXdouble friction=colebrook(reynolds,valueSI("roughness")/diameter);
  const FXdouble dynamic=0.5*density*velocity*velocity;
  const FXdouble gradient=friction/diameter*dynamic;
  const FXdouble loss=gradient*valueSI("length")+valueSI("fittings")*dynamic;
  const FXdouble power=valueSI("flow")*loss/valueSI("efficiency");
  rows->setValueSI("velocity",velocity);
  rows->setValueSI("density",density);
  rows->setValueSI("diameter",diameter);
  rows->setValueSI("reynolds",reynolds);
  rows->setValueSI("friction",friction);
  rows->setValueSI("gradient",gradient);
  rows->setValueSI("loss",loss);
  rows->setValueSI("power",power);
  rows->setValueSI("energy",power*valueSI("hours"));
  }


// The unit text a row shows, ASCII
FXString DuctWindow::unitText(FXint i) const {
  FXchar text[COMPOUND_TEXT_SIZE];
  if(formatCompound(rows->getRowAt(i)->getUnit(),UNITS_STYLE_ASCII,text,sizeof(text))<0) return FXString("?");
  return FXString(text);
  }


// A row changed: an input's change computes the results again
long DuctWindow::onRowChanged(FXObject*,FXSelector,void* ptr){
  const FXchar* key=static_cast<const FXchar*>(ptr);
  for(FXint i=0; i<INPUTS; i++){
    if(strcmp(key,form[i].key)==0){
      recompute();
      return 1;
      }
    }
  return 1;
  }


// The form is in the new system: the results follow from the inputs as
// they now stand, and the choice is saved
long DuctWindow::onCmdUnits(FXObject*,FXSelector,void*){
  recompute();
  rows->save(getApp()->reg(),"View");
  return 1;
  }


void DuctWindow::create(){
  FXMainWindow::create();
  show(PLACEMENT_SCREEN);
  }


namespace {

// Print the unit system, then every row as a number in SI and as it shows
void printRows(const FXchar* step,DuctWindow* window){
  printf("%s: %s\n",step,window->getForm()->getSchema()->name);
  for(FXint i=0; i<ROWS; i++){
    printf("  %-22s %-24.17g %s %s\n",form[i].caption,window->valueSI(form[i].key),window->getForm()->getRowAt(i)->getText().text(),window->unitText(i).text());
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
  ParameterForm* rows=window->getForm();

  // The unit system chosen in an earlier run, SI the first time
  if(!rows->load(application.reg(),"View")) rows->setSchema(builtinUnitSchema(UNIT_SCHEMA_SI));
  if(choose){
    // As the View menu's radio does it
    const UnitSchema* next=NULL;
    for(FXint i=0; i<rows->getNumSchemas(); i++){
      if(strcmp(argv[2],rows->getSchemaAt(i)->name)==0) next=rows->getSchemaAt(i);
      }
    if(!next) return 2;
    rows->getSchemaSwitch()->handle(NULL,FXSEL(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SET),const_cast<UnitSchema*>(next));
    application.reg().write();
    return 0;
    }
  if(!check) return application.run();

  // SI, then US customary units and back, as the View menu does it
  const UnitSchema* started=rows->getSchema();
  printf("loaded: %s\n",started->name);
  rows->getSchemaSwitch()->handle(NULL,FXSEL(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SI),NULL);
  printRows("SI",window);
  Shown before[ROWS];
  for(FXint i=0; i<ROWS; i++){
    before[i].value=rows->getRowAt(i)->getValue();
    before[i].unit=window->unitText(i);
    before[i].text=rows->getRowAt(i)->getText();
    }
  rows->getSchemaSwitch()->handle(NULL,FXSEL(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SET),const_cast<UnitSchema*>(ductsUS()));
  printRows("US",window);
  rows->getSchemaSwitch()->handle(NULL,FXSEL(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SI),NULL);
  printRows("SI again",window);
  bool back=true;
  for(FXint i=0; i<ROWS; i++){
    const FXdouble now=rows->getRowAt(i)->getValue();
    if(std::memcmp(&now,&before[i].value,sizeof(FXdouble))!=0 || window->unitText(i)!=before[i].unit || rows->getRowAt(i)->getText()!=before[i].text){
      printf("not back: %s\n",form[i].caption);
      back=false;
      }
    }
  // The run leaves the user's choice as it found it
  rows->setSchema(started);
  rows->save(application.reg(),"View");
  application.reg().write();
  return back ? 0 : 1;
  }
