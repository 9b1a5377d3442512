/********************************************************************************
*                                                                               *
*                     K e y b o a r d   T a b   B o o k                         *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "app/MensuroTabBook.h"

#include <fxkeys.h>

/*
  Notes:
  - FXTabBook's own traversal goes from tab to tab only: Tab on a tab moves
    to the next tab, never into a page, and a field in a page is reached by
    the mouse alone.  Here the current tab and its page's windows are the
    stops, in that order, and Tab leaves the book after the page.
  - A key reaches this book only while the focus is inside it: each
    composite passes a key down to its focus child first and handles it
    itself, on the way back up, only when nobody below did.  So by the
    time SEL_FOCUS_NEXT comes here from a page, the page has found no
    window after its focus child, and the book lets the key go on up.
  - Tab from a field of ModFX_EnterTextField asks its parents for
    SEL_FOCUS_NEXT in the same order, so it takes the same way.
  - FXTabBook shows the current page and hides the others in layout(),
    which runs after setCurrent() only when the application is idle; keys
    typed quickly may come before it.  Entering a page that is not shown
    yet lays the book out first.
  - FXTabBook::onFocusLeft and onFocusRight send SEL_FOCUS_PREV and
    SEL_FOCUS_NEXT to the book itself, which would now mean leaving it: on
    a tab they call FXTabBook's own tab-to-tab handlers instead.
*/

using namespace FX;

// Map
FXDEFMAP(MensuroTabBook) MensuroTabBookMap[]={
  FXMAPFUNC(SEL_FOCUS_NEXT,0,MensuroTabBook::onFocusNext),
  FXMAPFUNC(SEL_FOCUS_PREV,0,MensuroTabBook::onFocusPrev),
  FXMAPFUNC(SEL_FOCUS_LEFT,0,MensuroTabBook::onFocusLeft),
  FXMAPFUNC(SEL_FOCUS_RIGHT,0,MensuroTabBook::onFocusRight),
  FXMAPFUNC(SEL_KEYPRESS,0,MensuroTabBook::onKeyPress),
  };


// Object implementation
FXIMPLEMENT(MensuroTabBook,FXTabBook,MensuroTabBookMap,ARRAYNUMBER(MensuroTabBookMap))


// Construct; every argument goes unchanged to FXTabBook
MensuroTabBook::MensuroTabBook(FXComposite* p,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  FXTabBook(p,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb){
  }


// The tab of the current page, or NULL in an empty book
FXWindow* MensuroTabBook::currentTab() const {
  return getCurrent()<0 ? NULL : childAtIndex(2*getCurrent());
  }


// Give the focus to the current tab
FXbool MensuroTabBook::focusTab(void* ptr){
  FXWindow* tab=currentTab();
  return tab && tab->shown() && tab->handle(this,FXSEL(SEL_FOCUS_SELF,0),ptr);
  }


// Give the focus to the current page's first (SEL_FOCUS_NEXT) or last
// (SEL_FOCUS_PREV) window that takes it
FXbool MensuroTabBook::enterPage(FXSelector sel,void* ptr){
  FXWindow* tab=currentTab();
  FXWindow* page=tab ? tab->getNext() : NULL;
  if(!page) return FALSE;
  if(!page->shown()) layout();
  if(!page->shown()) return FALSE;
  if(page->handle(this,FXSEL(SEL_FOCUS_SELF,0),ptr)) return TRUE;
  return page->handle(this,sel,ptr)!=0;
  }


// Tab: into the book at its current tab, from the tab into the page, and
// from the page on out of the book
long MensuroTabBook::onFocusNext(FXObject*,FXSelector,void* ptr){
  FXWindow* focus=getFocus();
  if(!focus) return focusTab(ptr) || enterPage(FXSEL(SEL_FOCUS_NEXT,0),ptr);
  if(!(indexOfChild(focus)&1)) return enterPage(FXSEL(SEL_FOCUS_NEXT,0),ptr);
  return 0;
  }


// Shift+Tab: into the book at the end of its page, from the page to its
// tab, and from the tab on out of the book
long MensuroTabBook::onFocusPrev(FXObject*,FXSelector,void* ptr){
  FXWindow* focus=getFocus();
  if(!focus) return enterPage(FXSEL(SEL_FOCUS_PREV,0),ptr) || focusTab(ptr);
  if(indexOfChild(focus)&1) return focusTab(ptr);
  return 0;
  }


// Left: on a tab of a book with tabs on top or bottom, the tab before it
long MensuroTabBook::onFocusLeft(FXObject* sender,FXSelector sel,void* ptr){
  FXWindow* focus=getFocus();
  if(!(options&TABBOOK_SIDEWAYS) && focus && !(indexOfChild(focus)&1)) return FXTabBook::onFocusPrev(sender,sel,ptr);
  return FXTabBook::onFocusLeft(sender,sel,ptr);
  }


// Right: on a tab of a book with tabs on top or bottom, the tab after it
long MensuroTabBook::onFocusRight(FXObject* sender,FXSelector sel,void* ptr){
  FXWindow* focus=getFocus();
  if(!(options&TABBOOK_SIDEWAYS) && focus && !(indexOfChild(focus)&1)) return FXTabBook::onFocusNext(sender,sel,ptr);
  return FXTabBook::onFocusRight(sender,sel,ptr);
  }


// Pressed a key; Ctrl+Page Down and Ctrl+Page Up show the next or previous
// page and focus its tab, when the windows inside did not take the key
long MensuroTabBook::onKeyPress(FXObject* sender,FXSelector sel,void* ptr){
  if(FXTabBook::onKeyPress(sender,sel,ptr)) return 1;
  const FXEvent* event=static_cast<const FXEvent*>(ptr);
  const FXint pages=numChildren()/2;
  if(!isEnabled() || pages<1 || (event->state&(CONTROLMASK|SHIFTMASK|ALTMASK|METAMASK))!=CONTROLMASK) return 0;
  FXint step=0;
  switch(event->code){
    case KEY_Page_Down: case KEY_KP_Page_Down: step=1; break;
    case KEY_Page_Up: case KEY_KP_Page_Up: step=-1; break;
    default: return 0;
    }
  setCurrent((getCurrent()+step+pages)%pages,TRUE);
  layout();
  focusTab(ptr);
  return 1;
  }
