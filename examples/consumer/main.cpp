// SPDX-License-Identifier: MIT
// A distance field in kilometres, built from the installed Mensuro widgets.
//
//   mensuro-consumer           shows the window until it is closed
//   mensuro-consumer --check   enters 1.5 km, changes the unit to m as a
//                              person would, prints what the fields show, and
//                              ends (status 0 when all is as expected)
#include <fx.h>

#include <cstdio>
#include <cstring>

#include <mensuro/units/units.h>
#include <mensuro/widgets/ParameterWidget.h>

using namespace FX;

int main(int argc,char *argv[]){
  bool check=(argc>1 && strcmp(argv[1],"--check")==0);

  FXApp application("MensuroConsumer","Mensuro");
  application.init(argc,argv);

  // Recognition of unit text needs the compiled patterns
  unitsInit();
  int32_t status=UNITS_OK;
  UnitSpec km={prefixBySymbol("k"),unitBySymbol("m")};

  FXMainWindow *window=new FXMainWindow(&application,"Mensuro consumer",NULL,NULL,DECOR_ALL,0,0,420,60);
  FXHorizontalFrame *row=new FXHorizontalFrame(window,LAYOUT_FILL_X|LAYOUT_FILL_Y);
  ParameterWidget *distance=new ParameterWidget(km.prefix,km.unit,"Distance",row,20,NULL,0,TEXTFIELD_REAL|FRAME_SUNKEN|FRAME_THICK,0,0,0,0,2,2,2,2);
  application.create();
  window->show(PLACEMENT_SCREEN);
  if(!check) return application.run();

  // The value 1.5, then the unit field committed with "m", as Return does
  FXdouble value=1.5;
  distance->handle(NULL,FXSEL(SEL_COMMAND,FXWindow::ID_SETREALVALUE),&value);
  UnitWidget *unitField=distance->getUnitField();
  unitField->setText("m");
  FXString typed=unitField->getText();
  unitField->handle(unitField,FXSEL(SEL_COMMAND,ModFX_EnterTextField::ID_COMMIT),&typed);

  char unitText[40];
  UnitSpec now=unitField->getUnitSpec();
  formatUnits(now.prefix,now.unit,unitText,0,false);
  printf("distance: %s %s\n",distance->getText().text(),unitText);

  // The unit system on its own
  UnitSpec mm=parseUnits("mm",0,NULL);
  UnitSpec in=parseUnits("in",0,NULL);
  double inches=convertUnits(25.4,mm.prefix,mm.unit,in.prefix,in.unit,&status);
  printf("25.4 mm = %g in (status %d)\n",inches,(int)status);

  bool ok=(strcmp(distance->getText().text(),"1500")==0 && strcmp(unitText,"m")==0 && inches==1.0 && status==UNITS_OK);
  return ok ? 0 : 1;
  }
