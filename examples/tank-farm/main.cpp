/********************************************************************************
*                                                                               *
*                           T a n k   F a r m   S t o c k                       *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* A program with units of its own: the plant's tank (2500 barrels) and drum     *
* (55 gallons), defined from a text of definitions before the unit system      *
* compiles its patterns, then read, converted, written and listed by the       *
* parameter rows as every unit is. Two rows: the stock in the tank farm, and   *
* the daily draw as a flow, in tanks a day.                                     *
*                                                                               *
*   tank-farm           shows the window until it is closed                     *
*   tank-farm --check   fills the rows, converts them into other units named   *
*                       by their texts, prints the rows after each step and    *
*                       what the stock row's unit list names, and ends         *
*                       (status 0 when all is as expected)                     *
********************************************************************************/
#include <fx.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include <mensuro/units/units.h>
#include <mensuro/widgets/ParameterWidget.h>
#include <mensuro/widgets/UnitList.h>
#include <mensuro/widgets/UnitWidget.h>

using namespace FX;

/*
  Notes:
  - The units are defined once, before unitsInit, from a text of one line
    a unit: symbol, long name and definition in units the catalogue reads
    (a program could as well read it from a file of its own).  A faulty
    text adds no unit and says its line, column and why; the program then
    stops, since its rows need the units.  unitsInit comes before the
    window here, as the rows read their units' texts when they are built.
  - The rows name the units by their texts (parseCompound), as they would
    name any unit: a defined unit has an index after the catalogue's rows,
    which the program never needs to know.
*/

namespace {

const char plantUnits[]=
  "# symbol  long name  definition\n"
  "tank      Tank       = 2500 bbl; prefixes no\n"
  "drum      Drum       = 55 gal\n";

// A compound by its text; the pure number where it does not read
CompoundUnit unitOf(const FXchar* text){
  int32_t status=UNITS_OK;
  return parseCompound(text,NULL,&status);
  }

}


class StockWindow : public FXMainWindow {
  FXDECLARE(StockWindow)
protected:
  ParameterWidget *stock;
  ParameterWidget *draw;
protected:
  StockWindow():stock(NULL),draw(NULL){}
private:
  StockWindow(const StockWindow&);
  StockWindow &operator=(const StockWindow&);
public:
  StockWindow(FXApp* a);
  ParameterWidget* getStock() const { return stock; }
  ParameterWidget* getDraw() const { return draw; }
  virtual void create();
  };


FXIMPLEMENT(StockWindow,FXMainWindow,NULL,0)


// The two rows, in the plant's units
StockWindow::StockWindow(FXApp* a):FXMainWindow(a,"Tank farm",NULL,NULL,DECOR_ALL,0,0,460,120){
  FXVerticalFrame *frame=new FXVerticalFrame(this,LAYOUT_FILL_X|LAYOUT_FILL_Y);
  stock=new ParameterWidget(unitOf("tank"),"Stock",new FXHorizontalFrame(frame,LAYOUT_FILL_X));
  draw=new ParameterWidget(unitOf("tank/d"),"Daily draw",new FXHorizontalFrame(frame,LAYOUT_FILL_X));
  }


void StockWindow::create(){
  FXMainWindow::create();
  show(PLACEMENT_SCREEN);
  }


namespace {

// Print both rows as they show: text and unit
void printRows(const FXchar* step,StockWindow* window){
  printf("%s: %s %s, %s %s\n",step,
         window->getStock()->getText().text(),window->getStock()->getUnitField()->getText().text(),
         window->getDraw()->getText().text(),window->getDraw()->getUnitField()->getText().text());
  }

// A row put into the unit of a text: its value converts, as a unit typed
// into its unit field converts it
void convertRow(ParameterWidget* row,const FXchar* text){
  row->setUnit(unitOf(text),TRUE);
  }

}


int main(int argc,char *argv[]){
  const bool check=(argc>1 && strcmp(argv[1],"--check")==0);

  // The plant's units, before the patterns are compiled; the rows read
  // their units' texts, so both come before the window
  UnitsDefineError error;
  if(unitsDefine(plantUnits,&error)!=2){
    fprintf(stderr,"tank-farm: line %d, column %d: %s\n",error.line,error.column,error.message);
    return 1;
    }
  unitsInit();

  FXApp application("TankFarm","Mensuro");
  application.init(argc,argv);
  StockWindow *window=new StockWindow(&application);
  application.create();

  // Three tanks in stock, half a tank drawn a day
  window->getStock()->setValue(3.0);
  window->getDraw()->setValue(0.5);
  if(!check) return application.run();

  printRows("In tanks",window);
  const bool read=sameCompound(window->getStock()->getUnit(),unitOf("tank")) && window->getStock()->getValue()==3.0;

  // Into drums and barrels a day: 3 tanks are 7500 bbl, 315000 gal, 5727.27 drums
  convertRow(window->getStock(),"drum");
  convertRow(window->getDraw(),"bbl/d");
  printRows("In drums",window);
  const bool drums=std::fabs(window->getStock()->getValue()-3.0*2500.0*42.0/55.0)<1e-9 &&
                   std::fabs(window->getDraw()->getValue()-1250.0)<1e-9;

  // A prefixed drum reads, a prefixed tank does not (its line says prefixes no)
  int32_t status=UNITS_OK;
  parseCompound("kdrum",NULL,&status);
  const bool kilodrum=(status==UNITS_OK);
  parseCompound("ktank",NULL,&status);
  const bool kilotank=(status==UNITS_OK);

  // The stock row's list names the plant's units with the catalogue's
  UnitList* list=new UnitList(window);
  list->setUnits(window->getStock()->getUnit(),quantityOf(window->getStock()->getUnit()));
  bool listed=false;
  for(FXint i=0; i<list->getNumUnits(); i++){
    if(strcmp(list->getUnitText(i).text(),"drum \xE2\x80\x94 Drum")==0) listed=true;
    }
  delete list;
  printf("listed: %s\n",listed ? "drum \xE2\x80\x94 Drum" : "(none)");

  // And back into tanks
  convertRow(window->getStock(),"tank");
  printRows("In tanks again",window);
  const bool back=std::fabs(window->getStock()->getValue()-3.0)<1e-12;

  const bool ok=read && drums && kilodrum && !kilotank && back && listed;
  return ok ? 0 : 1;
  }
