/********************************************************************************
*                                                                               *
*                       M e n s u r o   T e s t   W i n d o w                   *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "app/MensuroWindow.h"

#include "app/MensuroTabBook.h"

#include "units/units.h"
#include "widgets/ParameterWidget.h"

using namespace FX;

/*
  Notes:

  - The tab book's children must alternate tab, page, tab, page: each pass of
    the loop below makes one tab and then the page it shows.

  - The File menu pane is a shell: its parent is the root window and this
    window is only its owner. The Quit command puts Ctrl+Q into the owner's
    accelerator table and takes it out again when it is destroyed, so the
    pane has to go while this window still exists, in the destructor below,
    not later with the root window.

  - Closing the window through the window manager needs nothing here: the
    window has no target, so FXTopWindow::close finds no other main window,
    sends FXApp::ID_QUIT to the application and deletes this window.

  - The tab book is a MensuroTabBook: FOX's own tab book keeps Tab among
    its tabs, and no field of a page could be reached by the keyboard.

  - The parameter rows have no target: each one talks to its own unit field
    only, and the window has nothing to do with their values.
*/

/*******************************************************************************/

// Map
FXDEFMAP(MensuroWindow) MensuroWindowMap[]={
  FXMAPFUNC(SEL_COMMAND,MensuroWindow::ID_TABBOOK,MensuroWindow::onCmdTabBook),
  };


// Object implementation
FXIMPLEMENT(MensuroWindow,FXMainWindow,MensuroWindowMap,ARRAYNUMBER(MensuroWindowMap))


// Build the window and its widget tree
MensuroWindow::MensuroWindow(FXApp* a):FXMainWindow(a,"Mensuro",NULL,NULL,DECOR_ALL,0,0,600,400,0,0,0,0,0,0){

  // Tool tips for the widgets' tip texts; the root window owns the shell
  new FXToolTip(getApp(),TOOLTIP_NORMAL);

  // Menu bar, then a groove under it
  menubar=new FXMenuBar(this,LAYOUT_FILL_X,0,0,0,0,3,3,2,2,4,4);
  new FXHorizontalSeparator(this,SEPARATOR_GROOVE|LAYOUT_FILL_X,0,0,0,0,1,1,0,0);

  // Contents below the menu
  contents=new FXHorizontalFrame(this,LAYOUT_FILL_X|LAYOUT_FILL_Y|PACK_UNIFORM_WIDTH,0,0,0,0,4,4,4,4,4,4);

  // Tab book; tabs on top, Tab goes from the current tab into its page
  tabbook=new MensuroTabBook(contents,this,ID_TABBOOK,LAYOUT_FILL_X|LAYOUT_FILL_Y|LAYOUT_RIGHT,0,0,0,0,4,4,4,4);

  // Two tabs, each followed by its page
  for(FXint i=0; i<2; i++){
    tabs[i]=new FXTabItem(tabbook,"Whatever",NULL,TAB_TOP_NORMAL,0,0,0,0,2,2,2,2);
    pages[i]=new FXHorizontalFrame(tabbook,FRAME_THICK|FRAME_RAISED,0,0,0,0,4,4,4,4,4,4);
    }

  // The two parameter rows on the first page: millimetres and pounds per square inch
  lengthParameter=new ParameterWidget(prefixBySymbol("m"),unitBySymbol("m"),"Units of length",pages[0],20,NULL,0,TEXTFIELD_REAL|FRAME_SUNKEN|FRAME_THICK,0,0,0,0,2,2,2,2);
  pressureParameter=new ParameterWidget(0,unitBySymbol("psi"),"Units of pressure",pages[0],20,NULL,0,TEXTFIELD_REAL|FRAME_SUNKEN|FRAME_THICK,0,0,0,0,2,2,2,2);

  // File menu
  filemenu=new FXMenuPane(this);
  new FXMenuCommand(filemenu,"&Quit\tCtl-Q",NULL,getApp(),FXApp::ID_QUIT);
  new FXMenuTitle(menubar,"&File",NULL,filemenu);
  }


// Create the windows, then show this one centred on the screen
void MensuroWindow::create(){
  FXMainWindow::create();
  show(PLACEMENT_SCREEN);
  }


// The tab book shows the picked page itself
long MensuroWindow::onCmdTabBook(FXObject*,FXSelector,void*){
  return 1;
  }


// Destroy the File menu pane while its accelerator's table still exists
MensuroWindow::~MensuroWindow(){
  delete filemenu;
  }
