/********************************************************************************
*                                                                               *
*                              U n i t   L i s t                                *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/UnitList.h"

#include <fxkeys.h>

/*
  Notes:
  - Each line carries its UnitSpec in the item data, as prefix*UNIT_COUNT+unit;
    no line is the NONE unit, so no line carries 0.
  - The prefixed lines are chosen by one rule for every dimension (see the
    header): the prefixes listed in everydayPrefixes, named by their symbols
    (the lower-case k and h) in the prefix catalogue's order.
  - The popup never takes X's keyboard focus, nor grabs the keyboard: a
    grab would take the focus from the window below, whose focused field
    would then commit.  Its owner hands it the keys instead (see
    UnitWidget::onKeyPress), and the popup passes them to its focus child,
    the list; Escape is FXPopup's own and only pops it down.  popup(NULL,...)
    grabs the pointer, so a click outside pops it down as well.
  - FXList sends SEL_COMMAND on a click (button release), on Return, and
    also after every key that moves its current line (arrows, Page keys,
    type-ahead).  Only a click and Return choose here: the popup sees every
    key first, chooses on Return and keypad Enter itself, and passes the
    other keys to the list with `moving' set, so that the commands they
    bring are taken as moves.
  - FXList's own Page keys scroll without moving the current line; here
    they move it by the lines in view but one, as Up and Down move it.
  - The popup goes down before the target hears of the choice, so that the
    target works with the pointer and keyboard given back.
  - The popup holds the pointer grab until the pointer moves onto it
    (FXPopup::onMotion then lets go, so the list gets its own events).  A
    button pressed at once after that motion was already sent to the grab
    window, the popup, whose own handler pops down on every press: the
    click chose nothing.  Here a press or release that reaches the popup
    at a point inside it lets go of the grab and goes on to the window under
    the pointer (the list, or its scroll bar), as if it had come there.
*/

using namespace FX;

// Map
FXDEFMAP(UnitList) UnitListMap[]={
  FXMAPFUNC(SEL_KEYPRESS,0,UnitList::onKeyPress),
  FXMAPFUNC(SEL_COMMAND,UnitList::ID_LIST,UnitList::onCmdList),
  FXMAPFUNC(SEL_LEFTBUTTONPRESS,0,UnitList::onButtonPress),
  FXMAPFUNC(SEL_LEFTBUTTONRELEASE,0,UnitList::onButtonRelease),
  FXMAPFUNC(SEL_MIDDLEBUTTONPRESS,0,UnitList::onButtonPress),
  FXMAPFUNC(SEL_MIDDLEBUTTONRELEASE,0,UnitList::onButtonRelease),
  FXMAPFUNC(SEL_RIGHTBUTTONPRESS,0,UnitList::onButtonPress),
  FXMAPFUNC(SEL_RIGHTBUTTONRELEASE,0,UnitList::onButtonRelease),
  };


// Object implementation
FXIMPLEMENT(UnitList,FXPopup,UnitListMap,ARRAYNUMBER(UnitListMap))


namespace {

// The prefixes offered with a dimension's SI unit, in the prefix catalogue's order
const FXchar* const everydayPrefixes[]={"G","M","k","h","c","m","u","n"};

// Lines shown at once; longer lists scroll, a shorter one is as high as its lines
const FXint visibleLines=12;


// Item data of a line and back
inline void* lineData(FXint prefix,FXint unit){
  return (void*)(FXival)(prefix*UNIT_COUNT+unit);
  }

inline UnitSpec lineUnit(const void* data){
  FXival value=(FXival)data;
  UnitSpec spec={(int32_t)(value/UNIT_COUNT),(int32_t)(value%UNIT_COUNT)};
  return spec;
  }


// True for a unit that the everyday prefixes are offered with
bool takesEverydayPrefixes(FXint unit){
  return unitTable[unit].offset==0.0 && (unitTable[unit].factor==1.0 || unitTable[unit].factor==0.001);
  }


// The innermost window of the popup at a point of the root window, or NULL
// outside the popup's children
FXWindow* windowAt(FXWindow* popup,FXint rootx,FXint rooty){
  if(!popup->contains(rootx,rooty)) return NULL;
  FXint x,y;
  popup->translateCoordinatesFrom(x,y,popup->getRoot(),rootx,rooty);
  FXWindow* window=popup;
  FXWindow* child;
  while((child=window->getChildAt(x,y))!=NULL){
    x-=child->getX();
    y-=child->getY();
    window=child;
    }
  return window==popup ? NULL : window;
  }


// Hand a button event of the popup on to the window under the pointer, in
// that window's own coordinates, as if it had come there
long passTo(FXWindow* under,FXWindow* popup,FXSelector sel,const FXEvent* event){
  FXEvent moved=*event;
  under->translateCoordinatesFrom(moved.win_x,moved.win_y,popup->getRoot(),event->root_x,event->root_y);
  return under->handle(popup,sel,&moved);
  }

}


// For the object factory
UnitList::UnitList():list(NULL),moving(FALSE){
  }


// Construct an empty list in a popup
UnitList::UnitList(FXWindow* owner,FXObject* tgt,FXSelector sel):
  FXPopup(owner,POPUP_VERTICAL|FRAME_LINE),moving(FALSE){
  setTarget(tgt);
  setSelector(sel);
  list=new FXList(this,this,ID_LIST,LIST_BROWSESELECT|LAYOUT_FILL_X|LAYOUT_FILL_Y);
  list->setNumVisible(visibleLines);
  }


// Append the line of one prefixed unit
void UnitList::appendUnit(FXint prefix,FXint unit){
  FXchar symbol[40],name[40];
  formatUnits(prefix,unit,symbol,0,sizeof(symbol),false);
  formatUnits(prefix,unit,name,0,sizeof(name),true);
  FXString line;
  line.format("%s \xE2\x80\x94 %s",symbol,name);    // U+2014 EM DASH in UTF-8
  list->appendItem(line,NULL,lineData(prefix,unit));
  }


// Fill the list with the units of current's dimension
void UnitList::setUnits(UnitSpec current){
  list->clearItems();
  if(!isValidUnitSpec(current.prefix,current.unit) || isDimensionless(current.unit)) return;
  for(FXint unit=1; unit<UNIT_COUNT; ++unit){
    if(!sameDimension(unit,current.unit,true)) continue;
    appendUnit(0,unit);
    bool offered=(current.prefix==0);
    if(takesEverydayPrefixes(unit)){
      for(const FXchar* symbol : everydayPrefixes){
        const FXint prefix=prefixBySymbol(symbol);
        appendUnit(prefix,unit);
        if(prefix==current.prefix) offered=true;
        }
      }
    if(unit==current.unit && !offered) appendUnit(current.prefix,current.unit);
    }
  list->setNumVisible(FXCLAMP(1,list->getNumItems(),visibleLines));
  selectUnit(current);
  }


// Fill the list with exactly the units offered, or those of current's dimension
void UnitList::setUnits(UnitSpec current,const UnitSpec* offered,FXint count){
  if(!offered || count<=0){
    setUnits(current);
    return;
    }
  list->clearItems();
  for(FXint i=0; i<count; i++){
    if(isValidUnitSpec(offered[i].prefix,offered[i].unit)) appendUnit(offered[i].prefix,offered[i].unit);
    }
  list->setNumVisible(FXCLAMP(1,list->getNumItems(),visibleLines));
  selectUnit(current);
  }


// Make the line of current, when there is one, the current and selected line
void UnitList::selectUnit(UnitSpec current){
  FXint index=findUnit(current);
  if(0<=index){
    list->setCurrentItem(index);
    list->selectItem(index);
    }
  }


// Number of lines
FXint UnitList::getNumUnits() const {
  return list->getNumItems();
  }


// Prefixed unit of a line
UnitSpec UnitList::getUnit(FXint index) const {
  return lineUnit(list->getItemData(index));
  }


// Text of a line
FXString UnitList::getUnitText(FXint index) const {
  return list->getItemText(index);
  }


// Line showing a prefixed unit
FXint UnitList::findUnit(UnitSpec spec) const {
  if(!isValidUnitSpec(spec.prefix,spec.unit)) return -1;
  return list->findItemByData(lineData(spec.prefix,spec.unit));
  }


// Pop up with the list as focus child and the current line in view
void UnitList::popup(FXWindow* grabto,FXint x,FXint y,FXint w,FXint h){
  FXPopup::popup(grabto,x,y,w,h);
  list->setFocus();
  if(0<=list->getCurrentItem()) list->makeItemVisible(list->getCurrentItem());
  }


// Lines that one Page key moves: those in view but one, at least one
FXint UnitList::linesPerPage() const {
  if(list->getNumItems()<=0) return 1;
  FXint lines=list->getViewportHeight()/FXMAX(1,list->getItemHeight(0));
  return FXMAX(1,lines-1);
  }


// Make the line delta lines away the current and selected one, in view
void UnitList::moveBy(FXint delta){
  FXint count=list->getNumItems();
  if(count<=0) return;
  FXint index=FXCLAMP(0,list->getCurrentItem()+delta,count-1);
  list->killSelection();
  list->setCurrentItem(index);
  list->selectItem(index);
  list->makeItemVisible(index);
  }


// Wide enough for the longest line beside the scroll bar
FXint UnitList::getDefaultWidth(){
  return FXMAX(FXPopup::getDefaultWidth(),list->getContentWidth()+list->verticalScrollBar()->getDefaultWidth()+2*border);
  }


// Keys: Return and keypad Enter choose the current line, the Page keys move
// it a page, Escape is FXPopup's, every other key goes to the list
long UnitList::onKeyPress(FXObject* sender,FXSelector sel,void* ptr){
  const FXEvent* event=static_cast<const FXEvent*>(ptr);
  switch(event->code){
    case KEY_Return:
    case KEY_KP_Enter:
      return onCmdList(list,FXSEL(SEL_COMMAND,ID_LIST),(void*)(FXival)list->getCurrentItem());
    case KEY_Page_Up:
    case KEY_KP_Page_Up:
      moveBy(-linesPerPage());
      return 1;
    case KEY_Page_Down:
    case KEY_KP_Page_Down:
      moveBy(linesPerPage());
      return 1;
    }
  moving=TRUE;
  long handled=FXPopup::onKeyPress(sender,sel,ptr);
  moving=FALSE;
  return handled;
  }


// A press that reached the popup: inside it, to the window under the
// pointer, whose events the grab kept from it; outside, FXPopup's
long UnitList::onButtonPress(FXObject* sender,FXSelector sel,void* ptr){
  const FXEvent* event=static_cast<const FXEvent*>(ptr);
  FXWindow* under=windowAt(this,event->root_x,event->root_y);
  if(!under) return FXPopup::onButtonPress(sender,sel,ptr);
  if(getGrabOwner()->grabbed()) getGrabOwner()->ungrab();
  return passTo(under,this,sel,event);
  }


// A release that reached the popup: inside it, to the window under the pointer
long UnitList::onButtonRelease(FXObject* sender,FXSelector sel,void* ptr){
  const FXEvent* event=static_cast<const FXEvent*>(ptr);
  FXWindow* under=windowAt(this,event->root_x,event->root_y);
  if(!under) return FXPopup::onButtonRelease(sender,sel,ptr);
  return passTo(under,this,sel,event);
  }


// The list chose a line: pop down, then tell the target
long UnitList::onCmdList(FXObject*,FXSelector,void* ptr){
  FXint index=(FXint)(FXival)ptr;
  if(moving || index<0 || list->getNumItems()<=index) return 1;
  UnitSpec chosen=getUnit(index);
  popdown();
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,message),&chosen);
  return 1;
  }


// Destroy
UnitList::~UnitList(){
  list=(FXList*)-1L;
  }
