/********************************************************************************
*                                                                               *
*                          M e n s u r o   P r o g r a m                        *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include <fx.h>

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
*/

// Start the program
int main(int argc,char *argv[]){

  // Application object, keyed to the toolkit's settings by these names
  FXApp application("Mensuro","Mensuro");

  // Open the display and take out the toolkit's options
  application.init(argc,argv,true);

  // The main window
  new MensuroWindow(&application);

  // Create the windows; the main window shows itself
  application.create();

  // Send the window to the screen before the patterns are compiled
  application.flush();

  // Compile the unit and prefix patterns
  unitsInit();

  // Run until the user quits
  return application.run();
  }
