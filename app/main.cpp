/********************************************************************************
*                                                                               *
*                          M e n s u r o   P r o g r a m                        *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include <fx.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/MensuroWindow.h"
#include "units/units.h"

using namespace FX;

/*
  Notes:

  - FXApp::init takes the toolkit's own options out of the command line; the
    program has none of its own and looks at no argument.

  - The unit patterns are compiled after the windows are created: building
    the widgets only formats and checks units, and the first recognition of
    unit text comes with user input inside the event loop. Should a pattern
    fail to compile, the program runs on and that unit is never recognised.

  - The display is flushed before the patterns are compiled, so that the
    request to map the main window reaches the server first: compiling and
    studying the patterns takes a few milliseconds that the window need not
    wait for.

  - The window belongs to the application's window tree; the application
    object, going out of scope, destroys whatever windows are still alive.

  - A user's own units are defined in $XDG_CONFIG_HOME/mensuro/units
    (~/.config/mensuro/units where XDG_CONFIG_HOME is unset or empty), read
    before the patterns are compiled. A missing file is no fault. A file
    that cannot be read or holds a faulty line adds no unit: its first fault
    goes to standard error and into a message box, and the program runs with
    the built-in catalogue.
*/

// The largest file of unit definitions read: far more than the most units
// a program may define take.
static const FXlong unitsFileLimit=1<<20;


// The path of the user's file of unit definitions; empty without a home
static FXString unitsFilePath(){
  const char* config=getenv("XDG_CONFIG_HOME");
  if(config && config[0]=='/') return FXString(config)+"/mensuro/units";
  const char* home=getenv("HOME");
  if(home && home[0]) return FXString(home)+"/.config/mensuro/units";
  return FXString::null;
  }


// Defines the units of the user's file, if there is one; returns the fault
// to show, or the empty text
static FXString defineUserUnits(){
  FXString path=unitsFilePath();
  if(path.empty() || !FXStat::exists(path)) return FXString::null;
  FXFile file(path,FXIO::Reading);
  if(!file.isOpen()) return path+": cannot be read";
  FXlong size=file.size();
  if(size<0 || size>unitsFileLimit) return path+": larger than a file of unit definitions may be (1 MiB)";
  std::string text((size_t)size,'\0');
  for(FXlong done=0; done<size; ){
    FXival n=file.readBlock(&text[(size_t)done],size-done);
    if(n<=0) return path+": cannot be read";
    done+=n;
    }
  if(text.find('\0')!=std::string::npos) return path+": holds a NUL character, so it is no text";
  UnitsDefineError error;
  if(unitsDefine(text.c_str(),&error)>=0) return FXString::null;
  return FXStringFormat("%s:%d:%d: %s",path.text(),error.line,error.column,error.message);
  }

// Start the program
int main(int argc,char *argv[]){

  // Application object, keyed to the toolkit's settings by these names
  FXApp application("Mensuro","Mensuro");

  // Open the display and take out the toolkit's options
  application.init(argc,argv,true);

  // The user's own units, before anything reads a unit
  FXString fault=defineUserUnits();

  // The main window
  new MensuroWindow(&application);

  // Create the windows; the main window shows itself
  application.create();

  // Send the window to the screen before the patterns are compiled
  application.flush();

  // Compile the unit and prefix patterns
  unitsInit();

  // A faulty file of definitions: say so, and run with the built-in units;
  // the box comes after the patterns, so that the window behind it reads
  // units whatever it is asked while the box is up
  if(!fault.empty()){
    fprintf(stderr,"mensuro: %s\n",fault.text());
    FXMessageBox::error(&application,MBOX_OK,"Unit definitions","%s\n\nMensuro runs with its built-in units.",fault.text());
    }

  // Run until the user quits
  return application.run();
  }
