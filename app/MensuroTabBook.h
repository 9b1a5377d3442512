/********************************************************************************
*                                                                               *
*                     K e y b o a r d   T a b   B o o k                         *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* MensuroTabBook is an FXTabBook whose Tab traversal goes from the current tab *
* into its page and out of the tab book again.                                 *
********************************************************************************/
#ifndef MENSURO_APP_MENSUROTABBOOK_H
#define MENSURO_APP_MENSUROTABBOOK_H

#include <fx.h>

/**
* A tab book for the keyboard. Its children alternate tab, page, tab, page,
* as in any FXTabBook.
*
* Tab traversal: coming in from before the book, the current tab takes the
* focus; Tab from the current tab goes into its page (the page's first window
* that takes the focus), and Tab from the page's last one leaves the book for
* the next window of the shell. Shift+Tab goes the other way: from after the
* book into the page's last window, from the page's first one to the current
* tab, from the tab out of the book. A page with nothing to focus is passed
* over. The other tabs are not stops of their own: Left and Right on a tab
* go to the tab before or after it and show its page, as FOX's tab book does,
* and Ctrl+Page Down and Ctrl+Page Up, from the tab or anywhere in a page,
* show the next or the previous page (the last and the first follow each
* other) and give the focus to its tab. Up and Down keep FOX's meaning.
*/
class MensuroTabBook : public FX::FXTabBook {
  FXDECLARE(MensuroTabBook)
protected:
  MensuroTabBook(){}
private:
  MensuroTabBook(const MensuroTabBook&);
  MensuroTabBook &operator=(const MensuroTabBook&);
  FX::FXWindow* currentTab() const;
  FX::FXbool enterPage(FX::FXSelector sel,void* ptr);
  FX::FXbool focusTab(void* ptr);
public:

  /// Tab: from before the book to the current tab, from the tab into its page, from the page out
  long onFocusNext(FX::FXObject*,FX::FXSelector,void*);

  /// Shift+Tab: from after the book into the page, from the page to the current tab, from the tab out
  long onFocusPrev(FX::FXObject*,FX::FXSelector,void*);

  /// Left on a tab: the tab before it, as in FOX's tab book
  long onFocusLeft(FX::FXObject*,FX::FXSelector,void*);

  /// Right on a tab: the tab after it, as in FOX's tab book
  long onFocusRight(FX::FXObject*,FX::FXSelector,void*);

  /// Key press: Ctrl+Page Down and Ctrl+Page Up change pages, else FXTabBook's handling
  long onKeyPress(FX::FXObject*,FX::FXSelector,void*);

public:

  /// Construct a tab book; the arguments are FXTabBook's
  MensuroTabBook(FX::FXComposite* p,FX::FXObject* tgt=NULL,FX::FXSelector sel=0,FX::FXuint opts=FX::TABBOOK_NORMAL,FX::FXint x=0,FX::FXint y=0,FX::FXint w=0,FX::FXint h=0,FX::FXint pl=FX::DEFAULT_SPACING,FX::FXint pr=FX::DEFAULT_SPACING,FX::FXint pt=FX::DEFAULT_SPACING,FX::FXint pb=FX::DEFAULT_SPACING);
  };

#endif
