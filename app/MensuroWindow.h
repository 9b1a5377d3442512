/********************************************************************************
*                                                                               *
*                       M e n s u r o   T e s t   W i n d o w                   *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* MensuroWindow is the program's one main window: a File menu with Quit, and a *
* tab book whose first page holds a length and a pressure parameter row.       *
********************************************************************************/
#ifndef MENSURO_APP_MENSUROWINDOW_H
#define MENSURO_APP_MENSUROWINDOW_H

#include <fx.h>

class ParameterWidget;

/**
* The test bench for the parameter fields: 600 x 400 pixels, titled "Mensuro",
* shown centred on the screen when it is created.
*
* From top to bottom: a menu bar with the title "File" (one command, Quit,
* also on Ctrl+Q), a grooved separator, and a frame filled by a tab book with
* two tabs, both "Whatever". The first page holds, left to right, a length
* field in millimetres with its unit field and the caption "Units of length",
* then a pressure field in pounds per square inch with its unit field and the
* caption "Units of pressure". The second page is empty.
*
* The keyboard reaches everything: Tab goes from the current tab into its
* page's fields, from the last field back round to the tab, and Shift+Tab
* the other way; Left and Right on a tab, or Ctrl+Page Down and Ctrl+Page Up
* anywhere in the tab book, change pages (see MensuroTabBook).
*
* Quitting (the menu, Ctrl+Q, or the window manager's close) sends
* FXApp::ID_QUIT to the application, which leaves its event loop with 0.
*
* Ownership: every widget below the window is an ordinary child and goes with
* it. The File menu pane is a popup whose parent is the root window; the
* window owns it and deletes it in its destructor, while the pane's
* accelerator (Ctrl+Q, kept in this window's table) is still valid.
*/
class MensuroWindow : public FX::FXMainWindow {
  FXDECLARE(MensuroWindow)
protected:
  FX::FXMenuBar         *menubar;       // Menu bar across the top
  FX::FXMenuPane        *filemenu;      // File menu pane; owned, deleted here
  FX::FXHorizontalFrame *contents;      // Frame below the separator
  FX::FXTabBook         *tabbook;       // Tab book filling the contents frame, a MensuroTabBook
  ParameterWidget       *lengthParameter;   // Length row, millimetres
  ParameterWidget       *pressureParameter; // Pressure row, pounds per square inch
  FX::FXTabItem         *tabs[2];       // The two tabs, in order
  FX::FXHorizontalFrame *pages[2];      // The page under each tab, in order
protected:
  // For the object factory; a window made this way has no File menu pane to delete
  MensuroWindow():menubar(NULL),filemenu(NULL),contents(NULL),tabbook(NULL),lengthParameter(NULL),pressureParameter(NULL),tabs(),pages(){}
private:
  MensuroWindow(const MensuroWindow&);
  MensuroWindow &operator=(const MensuroWindow&);
public:
  enum {
    ID_TABBOOK=FX::FXMainWindow::ID_LAST,  ///< Notifications of the tab book
    ID_LAST
    };
public:

  /// The tab book switched pages; data is the new tab's index. Nothing to do.
  long onCmdTabBook(FX::FXObject*,FX::FXSelector,void*);

public:

  /// Construct the window and its whole widget tree
  MensuroWindow(FX::FXApp* a);

  /// Create the server-side windows and show the window centred on the screen
  virtual void create();

  /// Destructor; deletes the File menu pane
  virtual ~MensuroWindow();
  };

#endif
