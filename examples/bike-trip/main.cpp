/********************************************************************************
*                                                                               *
*                           B i k e   T r i p   F o r m                         *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* A form of Mensuro's parameter rows in one unit system at a time: four inputs  *
* of a bike trip (distance, time, mass of rider and bike, climb) and two       *
* result rows (average speed, work done against gravity). The View menu puts   *
* every row into SI or US customary units through a UnitSchemaSwitch.           *
*                                                                               *
*   bike-trip           shows the window until it is closed                     *
*   bike-trip --check   fills the form, switches to US customary units and     *
*                       back, sets the inputs to their limits, prints the      *
*                       rows after each step, and ends                         *
*                       (status 0 when all is as expected)                     *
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
  - The form is one table: each row's caption, its unit, its kind (what the
    unit systems choose its unit by), the units it offers, its step and its
    limits.  The rows are built in a loop over that table and attached to a
    UnitSchemaSwitch, which puts them all into SI or US customary units:
    the distance in km or mi, the speed in km/h or mph (the kinds), the
    mass, climb and work by their dimension.  The time, in minutes in both,
    is not attached.  Steps follow the switch (1 km becomes 0.5 mi), and a
    switch back gives every row its value and step again, bit for bit.
  - The results are computed again once the switch has put every row into
    its new unit (the switch's SEL_COMMAND), so that they follow from the
    inputs as the inputs then stand.
  - The inputs step with Up, Down, Page Up, Page Down and the wheel; the
    results are read-only rows (Tab passes through them) whose unit fields
    stay live, so a result can be read in any unit it offers.
  - The program computes in SI with getValueIn and setValueIn alone.
*/

namespace {

// A prefixed unit by its symbols
UnitSpec unit(const FXchar* prefix,const FXchar* symbol){
  UnitSpec spec={prefixBySymbol(prefix),unitBySymbol(symbol)};
  return spec;
  }

// One row of the form
struct FormRow {
  const FXchar* caption;
  UnitSpec      si;             // its unit in SI, as built
  FXint         kind;           // the kind it is attached with; -1: not attached
  UnitSpec      offered[4];     // the units it offers ...
  FXint         count;          // ... so many of them
  FXdouble      step;           // in si; 0 for a result
  FXdouble      lo,hi;          // limits in si
  };

// A result row takes a computed value to its nearest limit, so the results'
// limits hold every result that the inputs' limits allow: 1000 km in the
// shortest time, 1 min, is 60000 kph; 500 kg raised 9000 m is 44130 kJ.

enum { DISTANCE, TIME, MASS, CLIMB, SPEED, WORK, ROWS };

const FormRow form[ROWS]={
  {"Distance",unit("k","m"),UNIT_KIND_DISTANCE,{unit("k","m"),unit("","m"),unit("","mi"),unit("","yd")},4,1.0,0.0,1000.0},
  {"Time",unit("","min"),-1,{unit("","min"),unit("","h"),unit("","s"),unit("","d")},4,15.0,1.0,14400.0},
  {"Rider and bike",unit("k","g"),UNIT_KIND_ANY,{unit("k","g"),unit("","lb"),unit("","oz"),unit("","g")},4,1.0,1.0,500.0},
  {"Climb",unit("","m"),UNIT_KIND_ANY,{unit("","m"),unit("k","m"),unit("","ft"),unit("","yd")},4,10.0,0.0,9000.0},
  {"Average speed",unit("","kph"),UNIT_KIND_VEHICLE_SPEED,{unit("","kph"),unit("","mph"),unit("","Knot")},3,0.0,0.0,60000.0},
  {"Work against gravity",unit("k","J"),UNIT_KIND_ANY,{unit("k","J"),unit("","J"),unit("k","cal"),unit("","Btu")},4,0.0,0.0,1e6},
  };

}


class TripWindow : public FXMainWindow {
  FXDECLARE(TripWindow)
protected:
  FXMenuPane       *viewMenu;
  UnitSchemaSwitch *units;
  ParameterWidget  *rows[ROWS];
protected:
  TripWindow():viewMenu(NULL),units(NULL){}
private:
  TripWindow(const TripWindow&);
  TripWindow &operator=(const TripWindow&);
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
  TripWindow(FXApp* a);
  ParameterWidget* getRow(FXint i) const { return rows[i]; }
  UnitSchemaSwitch* getUnits() const { return units; }
  void recompute();
  virtual void create();
  virtual ~TripWindow();
  };


// Map
FXDEFMAP(TripWindow) TripWindowMap[]={
  FXMAPFUNC(SEL_REPLACED,TripWindow::ID_ROW,TripWindow::onRowChanged),
  FXMAPFUNC(SEL_COMMAND,TripWindow::ID_UNITS,TripWindow::onCmdUnits),
  };

FXIMPLEMENT(TripWindow,FXMainWindow,TripWindowMap,ARRAYNUMBER(TripWindowMap))


// The menu and the rows, one line each, built from the table
TripWindow::TripWindow(FXApp* a):FXMainWindow(a,"Bike trip",NULL,NULL,DECOR_ALL,0,0,520,240){
  FXMenuBar *menubar=new FXMenuBar(this,LAYOUT_SIDE_TOP|LAYOUT_FILL_X);
  units=new UnitSchemaSwitch(this,ID_UNITS);
  viewMenu=new FXMenuPane(this);
  new FXMenuRadio(viewMenu,"&SI units",units,UnitSchemaSwitch::ID_SCHEMA_SI);
  new FXMenuRadio(viewMenu,"&US customary units",units,UnitSchemaSwitch::ID_SCHEMA_US);
  new FXMenuTitle(menubar,"&View",NULL,viewMenu);
  FXVerticalFrame *frame=new FXVerticalFrame(this,LAYOUT_FILL_X|LAYOUT_FILL_Y);
  for(FXint i=0; i<ROWS; i++){
    const FormRow& r=form[i];
    const UnitSpec si=r.si;
    FXHorizontalFrame *line=new FXHorizontalFrame(frame,LAYOUT_FILL_X);
    rows[i]=new ParameterWidget(si.prefix,si.unit,r.caption,line,20,this,ID_ROW,TEXTFIELD_NORMAL|(r.step>0.0 ? 0 : TEXTFIELD_READONLY));
    rows[i]->setOfferedUnits(r.offered,r.count);
    rows[i]->setRange(r.lo,r.hi,si.prefix,si.unit);
    rows[i]->setIncrement(r.step,si.prefix,si.unit);
    if(r.kind>=0) units->attach(rows[i],r.kind);
    }
  units->setSchema(builtinUnitSchema(UNIT_SCHEMA_SI));
  }


// Average speed and work against gravity, in SI
void TripWindow::recompute(){
  const FXdouble metres=rows[DISTANCE]->getValueIn(0,unitBySymbol("m"));
  const FXdouble seconds=rows[TIME]->getValueIn(0,unitBySymbol("s"));
  const FXdouble kilograms=rows[MASS]->getValueIn(prefixBySymbol("k"),unitBySymbol("g"));
  const FXdouble climb=rows[CLIMB]->getValueIn(0,unitBySymbol("m"));
  rows[SPEED]->setValueIn(seconds>0.0 ? 3.6*metres/seconds : 0.0,0,unitBySymbol("kph"));
  rows[WORK]->setValueIn(kilograms*9.80665*climb,0,unitBySymbol("J"));
  }


// An input changed: compute the results again
long TripWindow::onRowChanged(FXObject* sender,FXSelector,void*){
  if(sender!=rows[SPEED] && sender!=rows[WORK]) recompute();
  return 1;
  }


// Every row is in its new unit: the results follow from the inputs
long TripWindow::onCmdUnits(FXObject*,FXSelector,void*){
  recompute();
  return 1;
  }


void TripWindow::create(){
  FXMainWindow::create();
  show(PLACEMENT_SCREEN);
  }


// The menu pane is a child of the root window: it goes with its owner; the
// switch leaves the rows as they are
TripWindow::~TripWindow(){
  delete viewMenu;
  delete units;
  }


namespace {

// Print every row as it shows: text and unit
void printRows(const FXchar* step,TripWindow* window){
  printf("%s:",step);
  for(FXint i=0; i<ROWS; i++){
    printf(" %s %s%s",window->getRow(i)->getText().text(),window->getRow(i)->getUnitField()->getText().text(),i+1<ROWS ? "," : "\n");
    }
  }

}


int main(int argc,char *argv[]){
  const bool check=(argc>1 && strcmp(argv[1],"--check")==0);
  FXApp application("BikeTrip","Mensuro");
  application.init(argc,argv);
  TripWindow *window=new TripWindow(&application);
  application.create();
  unitsInit();

  // The form opens on a trip: 42 km in 2 h (120 min), 80 kg climbing 500 m
  window->getRow(DISTANCE)->setValue(42.0);
  window->getRow(TIME)->setValue(120.0);
  window->getRow(MASS)->setValue(80.0);
  window->getRow(CLIMB)->setValue(500.0,TRUE);
  if(!check) return application.run();

  // The trip, then US customary units and back through the switch, as the
  // View menu does it
  printRows("SI",window);
  FXdouble before[ROWS],stepBefore[ROWS];
  CompoundUnit unitBefore[ROWS];
  for(FXint i=0; i<ROWS; i++){
    before[i]=window->getRow(i)->getValue();
    unitBefore[i]=window->getRow(i)->getUnit();
    window->getRow(i)->getIncrement(stepBefore[i],unitBefore[i]);
    }
  const FXdouble speed=window->getRow(SPEED)->getValue();
  const FXdouble work=window->getRow(WORK)->getValue();
  window->getUnits()->handle(NULL,FXSEL(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_US),NULL);
  printRows("US",window);
  const FXdouble mph=window->getRow(SPEED)->getValue();
  FXdouble miles=0.0;
  window->getRow(DISTANCE)->getIncrement(miles,0,unitBySymbol("mi"));
  const bool us=(window->getUnits()->getSchema()==builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY) &&
                 window->getRow(DISTANCE)->getUnitSpec()==unit("","mi") && miles==0.5 &&
                 window->getRow(TIME)->getUnitSpec()==unit("","min"));
  window->getUnits()->handle(NULL,FXSEL(SEL_COMMAND,UnitSchemaSwitch::ID_SCHEMA_SI),NULL);
  printRows("SI again",window);
  // Every row comes back bit for bit: value, unit and step
  bool back=true;
  for(FXint i=0; i<ROWS; i++){
    FXdouble step=0.0;
    window->getRow(i)->getIncrement(step,unitBefore[i]);
    const FXdouble now=window->getRow(i)->getValue();
    if(memcmp(&before[i],&now,sizeof(FXdouble))!=0 || step!=stepBefore[i] ||
       !sameCompound(window->getRow(i)->getUnit(),unitBefore[i])) back=false;
    }

  // The inputs at their limits: the results are shown as computed, not cut to a limit
  window->getRow(DISTANCE)->setValue(1000.0);
  window->getRow(TIME)->setValue(1.0);
  window->getRow(MASS)->setValue(500.0);
  window->getRow(CLIMB)->setValue(9000.0,TRUE);
  printRows("At the limits",window);
  const bool whole=(window->getRow(SPEED)->getValue()==60000.0 && std::fabs(window->getRow(WORK)->getValue()-500.0*9.80665*9.0)<1e-6);
  const bool ok=(speed==21.0 && std::fabs(work-392.266)<1e-9 && std::fabs(mph-21.0/1.609344)<1e-9 &&
                 us && back && whole);
  return ok ? 0 : 1;
  }
