/********************************************************************************
*                                                                               *
*                      M o l a r   M a s s   o f   a   G a s                    *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* A small program built on Mensuro's parameter rows: a cube of gas, given by    *
* its edge, the mass of gas in it, its temperature and its pressure, and the   *
* gas's molar mass, M = m R T / (p V), computed in SI whenever a row changes.  *
*                                                                               *
*   molar-mass           shows the window until it is closed                   *
*   molar-mass --check   changes a value and a unit as a person would, prints *
*                        the result after each step, and ends (status 0 when  *
*                        all is as expected)                                   *
********************************************************************************/
#include <fx.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include <mensuro/units/units.h>
#include <mensuro/widgets/ParameterWidget.h>

using namespace FX;

/*
  Notes:
  - Each row keeps the unit its user chose; the program reads every row in
    SI with getValueIn and sets them in SI with setValueIn, so it never
    does unit arithmetic of its own.
  - The rows tell the window SEL_REPLACED, once, whenever a value or a unit
    really changes, typed or set from code with notify; a Tab through a row
    tells nothing.
*/

class GasWindow : public FXMainWindow {
  FXDECLARE(GasWindow)
protected:
  ParameterWidget *edge;
  ParameterWidget *mass;
  ParameterWidget *temperature;
  ParameterWidget *pressure;
  FXLabel         *result;
protected:
  GasWindow():edge(NULL),mass(NULL),temperature(NULL),pressure(NULL),result(NULL){}
private:
  GasWindow(const GasWindow&);
  GasWindow &operator=(const GasWindow&);
  ParameterWidget* addRow(FXComposite* p,const FXchar* caption,const FXchar* prefix,const FXchar* unit);
public:
  enum {
    ID_ROW=FXMainWindow::ID_LAST,
    ID_RESET,
    ID_LAST
    };
public:
  long onRowChanged(FXObject*,FXSelector,void*);
  long onCmdReset(FXObject*,FXSelector,void*);
public:
  GasWindow(FXApp* a);
  void recompute();
  FXString getResult() const { return result->getText(); }
  ParameterWidget* getTemperature() const { return temperature; }
  virtual void create();
  };


// Map
FXDEFMAP(GasWindow) GasWindowMap[]={
  FXMAPFUNC(SEL_REPLACED,GasWindow::ID_ROW,GasWindow::onRowChanged),
  FXMAPFUNC(SEL_COMMAND,GasWindow::ID_RESET,GasWindow::onCmdReset),
  };

FXIMPLEMENT(GasWindow,FXMainWindow,GasWindowMap,ARRAYNUMBER(GasWindowMap))


// One row of its own: value, unit field, caption
ParameterWidget* GasWindow::addRow(FXComposite* p,const FXchar* caption,const FXchar* prefix,const FXchar* unit){
  FXHorizontalFrame *line=new FXHorizontalFrame(p,LAYOUT_FILL_X);
  return new ParameterWidget(prefixBySymbol(prefix),unitBySymbol(unit),caption,line,20,this,ID_ROW);
  }


// Build the rows, the result and the Reset button
GasWindow::GasWindow(FXApp* a):FXMainWindow(a,"Molar mass of a gas",NULL,NULL,DECOR_ALL,0,0,460,220){
  FXVerticalFrame *rows=new FXVerticalFrame(this,LAYOUT_FILL_X|LAYOUT_FILL_Y);
  edge=addRow(rows,"Edge of the cube","c","m");
  mass=addRow(rows,"Mass of gas in it","","g");
  temperature=addRow(rows,"Temperature","","degC");
  pressure=addRow(rows,"Pressure","k","Pa");
  result=new FXLabel(rows,FXString::null,NULL,LAYOUT_FILL_X|JUSTIFY_LEFT);
  new FXButton(rows,"&Reset",NULL,this,ID_RESET,BUTTON_NORMAL|LAYOUT_RIGHT);
  onCmdReset(NULL,0,NULL);
  }


// The molar mass M = m R T / (p V), from the four rows in SI
void GasWindow::recompute(){
  const FXdouble R=8.314462618;                              // J/(mol K)
  FXint status[4];
  const FXdouble L=edge->getValueIn(0,unitBySymbol("m"),&status[0]);
  const FXdouble m=mass->getValueIn(prefixBySymbol("k"),unitBySymbol("g"),&status[1]);
  const FXdouble T=temperature->getValueIn(0,unitBySymbol("degK"),&status[2]);
  const FXdouble p=pressure->getValueIn(0,unitBySymbol("Pa"),&status[3]);
  const FXdouble M=m*R*T/(p*L*L*L);
  FXString text;
  if(status[0]||status[1]||status[2]||status[3] || !std::isfinite(M) || M<=0.0)
    text="Molar mass: no answer for these values";
  else
    text.format("Molar mass: %.4g g/mol",M*1000.0);
  result->setText(text);
  }


// A row's value or unit changed
long GasWindow::onRowChanged(FXObject*,FXSelector,void*){
  recompute();
  return 1;
  }


// Air in a cube of one metre at 20 degC and one standard atmosphere, given
// in SI; each row shows it in its own unit
long GasWindow::onCmdReset(FXObject*,FXSelector,void*){
  edge->setValueIn(1.0,0,unitBySymbol("m"));
  mass->setValueIn(1.2041,prefixBySymbol("k"),unitBySymbol("g"));
  temperature->setValueIn(293.15,0,unitBySymbol("degK"));
  pressure->setValueIn(101325.0,0,unitBySymbol("Pa"));
  recompute();
  return 1;
  }


void GasWindow::create(){
  FXMainWindow::create();
  show(PLACEMENT_SCREEN);
  }


// Commit text into a row's unit field as Return does
static void typeUnit(ParameterWidget* row,const FXchar* text){
  UnitWidget *unitField=row->getUnitField();
  unitField->setText(text);
  FXString typed=unitField->getText();
  unitField->handle(unitField,FXSEL(SEL_COMMAND,ModFX_EnterTextField::ID_COMMIT),&typed);
  }


int main(int argc,char *argv[]){
  const bool check=(argc>1 && strcmp(argv[1],"--check")==0);
  FXApp application("MolarMass","Mensuro");
  application.init(argc,argv);
  GasWindow *window=new GasWindow(&application);
  application.create();
  unitsInit();
  if(!check) return application.run();

  // The steps a person would take, and what the window then shows
  FXString seen[4];
  seen[0]=window->getResult();
  window->getTemperature()->setValue(40.0,TRUE);
  seen[1]=window->getResult();
  typeUnit(window->getTemperature(),"degF");
  seen[2]=window->getResult();
  const FXdouble fahrenheit=window->getTemperature()->getValue();
  window->handle(NULL,FXSEL(SEL_COMMAND,GasWindow::ID_RESET),NULL);
  seen[3]=window->getResult();
  printf("start: %s\n40 degC: %s\nin degF: %s (%.15g degF)\nreset: %s\n",seen[0].text(),seen[1].text(),seen[2].text(),fahrenheit,seen[3].text());
  const bool ok=(seen[0]=="Molar mass: 28.96 g/mol" && seen[1]=="Molar mass: 30.94 g/mol" && seen[2]==seen[1] && std::fabs(fahrenheit-104.0)<1e-9 && seen[3]==seen[0]);
  return ok ? 0 : 1;
  }
