/********************************************************************************
*                                                                               *
*                              U n i t   L i s t                                *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/UnitList.h"

#include <fxkeys.h>

#include <cstring>
#include <vector>

/*
  Notes:
  - The lines' units are kept in an array beside the list, in line order;
    a line's item data is its index into it.  The list is filled only by
    setUnits, which fills both.
  - The lines come from collectUnits, a plain function of the current unit,
    the quantity and the offered units, which UnitWidget also asks to size
    its field.
  - The prefixed lines are chosen by one rule for every dimension (see the
    header): the prefixes listed in everydayPrefixes, named by their symbols
    (the lower-case k and h) in the prefix catalogue's order.
  - The popup never takes X's keyboard focus, nor grabs the keyboard: a
    grab would take the focus from the window below, whose focused field
    would then commit.  Its owner hands it the keys instead (see
    UnitWidget::onKeyPress), and the popup passes them to its focus child,
    the list; Escape is FXPopup's own and only pops it down.  popup(NULL,...)
    grabs the pointer, so a click outside pops it down as well.
  - The number's dimension (slots 0 to 8 all 0) has the pure number as a
    unit of its own: its line reads "1 — number" (1 is how the pure number
    is written as a unit, and parseCompound reads it so), though the field
    shows it as the empty text.  Its units are the pure number and the
    aliases of that dimension (%, ppm); a current unit of the pure number
    alone, without offered units, lists nothing, as its field takes none.
  - Plane and solid angles list their catalogue units; of the everyday
    prefixes only milli and micro go with rad and sr (mrad, urad): a
    gigaradian is no unit anyone uses, and "Grad" would stand beside the
    grade, "grad".
  - FXList sends SEL_COMMAND on a click (button release), on Return, and
    also after every key that moves its current line (arrows, Page keys,
    type-ahead).  Only a click and Return choose here: the popup sees every
    key first, chooses on Return and keypad Enter itself, and passes the
    other keys to the list with `moving' set, so that the commands they
    bring are taken as moves.
  - Type-ahead is the list's own rather than FXList's, which compares the
    line texts only: a line also matches by its unit's ASCII text, so µm
    is found by u, as micro is typed in ASCII.  Keys typed together are
    those within the application's typing speed of each other, timed by
    the events' own times (no timer).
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

// The prefixes offered with the radian and the steradian
const FXchar* const anglePrefixes[]={"m","u"};

// Lines shown at once; longer lists scroll, a shorter one is as high as its lines
const FXint visibleLines=12;


// Room for one unit's text; formatCompound's texts always fit
const FXint unitTextSize=COMPOUND_TEXT_SIZE;


// A compound that is one prefixed unit to the first power
bool isSimple(const CompoundUnit& unit){
  return unit.count==1 && unit.factors[0].unit!=0 && unit.factors[0].exponent==1 && unit.alias==0 && (unit.flags&COMPOUND_INTERVAL)==0;
  }


// The same compound with the same prefix rows (Km is not km) and alias
bool sameIndices(const CompoundUnit& a,const CompoundUnit& b){
  if(!sameCompound(a,b) || a.alias!=b.alias) return false;
  for(FXint i=0; i<a.count; i++){
    if(a.factors[i].prefix!=b.factors[i].prefix) return false;
    }
  return true;
  }


// True when the unit's dimension is that of the compound, in all ten slots
// as convertCompound compares them
bool hasDimension(FXint unit,const DimensionVector& dimension){
  return unitTable[unit].dimensions==dimension;
  }


// The lines collected: a catalogue unit that is the same unit as a common
// compound before it is left out
class Collector {
  CompoundUnit* units;
  FXint room;
public:
  FXint count;
  Collector(CompoundUnit* u,FXint r):units(u),room(r),count(0),compounds(0){}
  FXint compounds;       // The lines from the table of common compounds come first
  bool has(const CompoundUnit& unit) const {
    for(FXint i=0; i<compounds && i<room; i++){
      if(sameUnitValue(units[i],unit)) return true;
      }
    return false;
    }
  void add(const CompoundUnit& unit){
    if(count<room) units[count]=unit;
    count++;
    }
  };

// True for a unit that the everyday prefixes are offered with
bool takesEverydayPrefixes(FXint unit){
  return unitTable[unit].offset==0.0 && (unitTable[unit].factor==1.0 || unitTable[unit].factor==0.001);
  }


// True for a unit of a plane or solid angle alone: dimensionless in the
// base slots, with an exponent of an angle
bool isAngle(FXint unit){
  const DimensionVector& d=unitTable[unit].dimensions;
  return isDimensionless(unit) && (d[DIMENSION_PLANE_ANGLE]!=0 || d[DIMENSION_SOLID_ANGLE]!=0);
  }


// True for the dimension of the pure number, all ten slots 0: not an angle
bool isNumberDimension(const DimensionVector& dimension){
  return dimension==DimensionVector{};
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


// What the list keeps
struct UnitList::Internals {
  FXList                   *list;       // The lines; item data is the index into units
  FXbool                    moving;     // A key is moving through the list, not choosing
  FXint                     style;      // UNITS_STYLE_ASCII or UNITS_STYLE_UTF8
  FXString                  typed;      // Type-ahead: the characters typed together so far
  FXuint                    typedTime;  // Type-ahead: the time of the last of them
  std::vector<CompoundUnit> units;      // The unit of each line
  CompoundUnit              chosen;     // The unit of the line chosen last
  Internals():list(NULL),moving(FALSE),style(UNITS_STYLE_ASCII),typedTime(0),chosen(compoundOf(0,0)){}
  };


// For the object factory
UnitList::UnitList():data(new Internals){
  }


// Construct an empty list in a popup
UnitList::UnitList(FXWindow* owner,FXObject* tgt,FXSelector sel):
  FXPopup(owner,POPUP_VERTICAL|FRAME_LINE),data(new Internals){
  setTarget(tgt);
  setSelector(sel);
  data->list=new FXList(this,this,ID_LIST,LIST_BROWSESELECT|LAYOUT_FILL_X|LAYOUT_FILL_Y);
  data->list->setNumVisible(visibleLines);
  }


// The text of a unit: formatUnits' symbols for a simple unit in ASCII, as
// every field has always shown it, else formatCompound's
FXString UnitList::unitText(const CompoundUnit& unit,FXint style){
  FXchar text[COMPOUND_TEXT_SIZE];
  if(isSimple(unit) && style==UNITS_STYLE_ASCII){
    if(!formatUnits(unit.factors[0].prefix,unit.factors[0].unit,text,0,sizeof(text),false)) return FXString::null;
    return FXString(text);
    }
  if(formatCompound(unit,style,text,sizeof(text))<0) return FXString::null;
  return FXString(text);
  }


// The units listed for current: the quantity's compounds and the catalogue's
// units of the dimension, or the units offered, each unit once
FXint UnitList::collectUnits(const CompoundUnit& current,FXint quantity,const CompoundUnit* offered,FXint count,CompoundUnit* units,FXint room){
  Collector lines(units,units ? FXMAX(room,0) : 0);
  const DimensionVector dimension=compoundDimension(current);
  const bool number=isNumberDimension(dimension);
  if(offered && 0<count){
    bool listed=false;
    bool numberListed=false;
    for(FXint i=0; i<count; i++){
      if(sameCompound(offered[i],current)) listed=true;
      if(offered[i].count==0) numberListed=true;
      }
    // In the number's dimension the pure number is always offered, first
    if(number && !numberListed) lines.add(compoundOf(0,0));
    if(!listed && current.count>0) lines.add(current);
    for(FXint i=0; i<count; i++) lines.add(offered[i]);
    return lines.count;
    }
  if(current.count==0) return 0;
  if(number){
    bool listed=false;
    lines.add(compoundOf(0,0));
    const FXint aliases=FXMIN((FXint)ALIAS_COUNT,(FXint)aliasCount());
    for(FXint alias=1; alias<aliases; alias++){
      // The compound the alias stands for, as the reader gives it
      FXint status=UNITS_OK;
      const CompoundUnit unit=parseCompound(aliasTable[alias].symbol,NULL,&status);
      if(status!=UNITS_OK || !isNumberDimension(compoundDimension(unit))) continue;
      lines.add(unit);
      if(sameCompound(unit,current)) listed=true;
      }
    if(!listed) lines.add(current);
    return lines.count;
    }
  if(quantity<0 || QUANTITY_COUNT<=quantity) quantity=QUANTITY_NONE;
  // The counting pass (no room) keeps the compounds in a room of its own, to
  // leave out the catalogue units that are one of them as the filling pass does
  CompoundUnit compounds[COMMON_COMPOUND_COUNT];
  if(!units || room<=0) lines=Collector(compounds,COMMON_COMPOUND_COUNT);
  bool currentListed=false;
  if(quantity!=QUANTITY_NONE){
    for(FXint i=1; i<COMMON_COMPOUND_COUNT; i++){
      if(commonCompoundTable[i].quantity!=quantity) continue;
      lines.add(commonCompoundTable[i].unit);
      if(sameUnitValue(commonCompoundTable[i].unit,current)) currentListed=true;
      }
    }
  lines.compounds=lines.count;
  if(!currentListed && !isSimple(current)){
    lines.add(current);
    currentListed=true;
    }
  if(quantity==QUANTITY_NONE || quantityTable[quantity].catalogue){
    for(FXint unit=1; unit<UNIT_COUNT; ++unit){
      if(!hasDimension(unit,dimension)) continue;
      const CompoundUnit plain=compoundOf(0,unit);
      if(!lines.has(plain)) lines.add(plain);
      bool offeredHere=(current.factors[0].prefix==0);
      if(takesEverydayPrefixes(unit)){
        const bool angle=isAngle(unit);
        const FXchar* const* symbols=angle ? anglePrefixes : everydayPrefixes;
        const FXint symbolCount=angle ? (FXint)ARRAYNUMBER(anglePrefixes) : (FXint)ARRAYNUMBER(everydayPrefixes);
        for(FXint s=0; s<symbolCount; s++){
          const FXint prefix=prefixBySymbol(symbols[s]);
          const CompoundUnit prefixed=compoundOf(prefix,unit);
          if(!lines.has(prefixed)) lines.add(prefixed);
          if(prefix==current.factors[0].prefix) offeredHere=true;
          }
        }
      if(!currentListed && unit==current.factors[0].unit && !offeredHere && !lines.has(current)) lines.add(current);
      }
    }
  return lines.count;
  }


// Make line index, when there is one, the current and selected line
static void selectLine(FXList* list,FXint index){
  if(0<=index){
    list->setCurrentItem(index);
    list->selectItem(index);
    }
  }


// Append the line of one unit; the pure number's reads "1 — number"
static void appendLine(FXList* list,const CompoundUnit& unit,FXint style,FXint index){
  FXchar name[UNIT_NAME_SIZE];
  if(formatUnitName(unit,name,sizeof(name))<0) name[0]='\0';
  const FXbool pure=(unit.count==0);
  FXString line=pure ? FXString("1") : UnitList::unitText(unit,style);
  line+=" \xE2\x80\x94 ";    // U+2014 EM DASH in UTF-8
  line+=pure ? "number" : name;
  list->appendItem(line,NULL,(void*)(FXival)index);
  }


// Fill the list with the units of current's quantity
void UnitList::setUnits(UnitSpec current){
  if(!isValidUnitSpec(current.prefix,current.unit)){
    setUnits(compoundOf(0,0),QUANTITY_NONE);
    return;
    }
  const CompoundUnit unit=compoundOf(current.prefix,current.unit);
  setUnits(unit,quantityOf(unit));
  }


// Fill the list with exactly the units offered, or those of current's quantity
void UnitList::setUnits(UnitSpec current,const UnitSpec* offered,FXint count){
  if(!offered || count<=0){
    setUnits(current);
    return;
    }
  std::vector<CompoundUnit> units;
  for(FXint i=0; i<count; i++){
    if(isValidUnitSpec(offered[i].prefix,offered[i].unit)) units.push_back(compoundOf(offered[i].prefix,offered[i].unit));
    }
  data->units=units;
  data->list->clearItems();
  for(FXint i=0; i<(FXint)units.size(); i++) appendLine(data->list,units[i],data->style,i);
  data->list->setNumVisible(FXCLAMP(1,data->list->getNumItems(),visibleLines));
  if(isValidUnitSpec(current.prefix,current.unit)) selectLine(data->list,findCompound(compoundOf(current.prefix,current.unit)));
  }


// Fill the list with the units of the quantity, or the units offered
void UnitList::setUnits(const CompoundUnit& current,FXint quantity,const CompoundUnit* offered,FXint count){
  const FXint lines=collectUnits(current,quantity,offered,count,NULL,0);
  data->units.assign(lines,compoundOf(0,0));
  collectUnits(current,quantity,offered,count,data->units.data(),lines);
  data->list->clearItems();
  for(FXint i=0; i<lines; i++) appendLine(data->list,data->units[i],data->style,i);
  data->list->setNumVisible(FXCLAMP(1,data->list->getNumItems(),visibleLines));
  selectLine(data->list,findCompound(current));
  }


// Set the style of the unit texts; the lines are written again
FXbool UnitList::setUnitStyle(FXint style){
  if(style!=UNITS_STYLE_ASCII && style!=UNITS_STYLE_UTF8) return FALSE;
  if(style==data->style) return TRUE;
  data->style=style;
  const FXint current=data->list->getCurrentItem();
  data->list->clearItems();
  for(FXint i=0; i<(FXint)data->units.size(); i++) appendLine(data->list,data->units[i],style,i);
  if(0<=current && current<data->list->getNumItems()){
    data->list->setCurrentItem(current);
    data->list->selectItem(current);
    }
  return TRUE;
  }


// Style of the unit texts
FXint UnitList::getUnitStyle() const {
  return data->style;
  }


// Number of lines
FXint UnitList::getNumUnits() const {
  return data->list->getNumItems();
  }


// Prefixed unit of a line; (0,0) for a compound
UnitSpec UnitList::getUnit(FXint index) const {
  const CompoundUnit unit=getCompound(index);
  if(!isSimple(unit)) return defaultUnitSpec;
  UnitSpec spec={unit.factors[0].prefix,unit.factors[0].unit};
  return spec;
  }


// Unit of a line
CompoundUnit UnitList::getCompound(FXint index) const {
  if(index<0 || data->list->getNumItems()<=index) return compoundOf(0,0);
  const FXint at=(FXint)(FXival)data->list->getItemData(index);
  if(at<0 || (FXint)data->units.size()<=at) return compoundOf(0,0);
  return data->units[at];
  }


// Unit of the line chosen last
CompoundUnit UnitList::getChosenUnit() const {
  return data->chosen;
  }


// Text of a line
FXString UnitList::getUnitText(FXint index) const {
  return data->list->getItemText(index);
  }


// Line showing a prefixed unit
FXint UnitList::findUnit(UnitSpec spec) const {
  if(!isValidUnitSpec(spec.prefix,spec.unit)) return -1;
  return findCompound(compoundOf(spec.prefix,spec.unit));
  }


// Line showing a unit: the same compound, else the same unit under another text
FXint UnitList::findCompound(const CompoundUnit& unit) const {
  const FXint count=data->list->getNumItems();
  for(FXint i=0; i<count; i++){
    if(sameIndices(getCompound(i),unit)) return i;
    }
  for(FXint i=0; i<count; i++){
    if(sameCompound(getCompound(i),unit)) return i;
    }
  for(FXint i=0; i<count; i++){
    if(sameUnitValue(getCompound(i),unit)) return i;
    }
  return -1;
  }


// The list inside the popup
FXList* UnitList::getList() const {
  return data->list;
  }


// Pop up with the list as focus child and the current line in view
void UnitList::popup(FXWindow* grabto,FXint x,FXint y,FXint w,FXint h){
  data->typed=FXString::null;
  FXPopup::popup(grabto,x,y,w,h);
  data->list->setFocus();
  if(0<=data->list->getCurrentItem()) data->list->makeItemVisible(data->list->getCurrentItem());
  }


// Lines that one Page key moves: those in view but one, at least one
static FXint linesPerPage(FXList* list){
  if(list->getNumItems()<=0) return 1;
  FXint lines=list->getViewportHeight()/FXMAX(1,list->getItemHeight(0));
  return FXMAX(1,lines-1);
  }


// Make a line the current and selected one, in view
static void moveTo(FXList* list,FXint index){
  list->killSelection();
  list->setCurrentItem(index);
  list->selectItem(index);
  list->makeItemVisible(index);
  }


// Make the line delta lines away the current and selected one, in view
static void moveBy(FXList* list,FXint delta){
  FXint count=list->getNumItems();
  if(count<=0) return;
  moveTo(list,FXCLAMP(0,list->getCurrentItem()+delta,count-1));
  }


// The first line from start on, going round, whose text or whose unit's
// ASCII text begins with typed; -1 for none
static FXint findTyped(const UnitList* units,const FXString& typed,FXint start){
  const FXint count=units->getNumUnits();
  for(FXint k=0; k<count && !typed.empty(); k++){
    const FXint i=(FXMAX(start,0)+k)%count;
    if(std::strncmp(units->getUnitText(i).text(),typed.text(),typed.length())==0) return i;
    if(std::strncmp(UnitList::unitText(units->getCompound(i),UNITS_STYLE_ASCII).text(),typed.text(),typed.length())==0) return i;
    }
  return -1;
  }


// A key that types ahead: a character, not a space, without Ctrl or Alt
static FXbool typesAhead(const FXEvent* event){
  return event->text.length()>0 && (FXuchar)event->text[0]>' ' && event->text[0]!=0x7F && !(event->state&(CONTROLMASK|ALTMASK|METAMASK));
  }


// Wide enough for the longest line beside the scroll bar
FXint UnitList::getDefaultWidth(){
  return FXMAX(FXPopup::getDefaultWidth(),data->list->getContentWidth()+data->list->verticalScrollBar()->getDefaultWidth()+2*border);
  }


// Keys: Return and keypad Enter choose the current line, the Page keys move
// it a page, Escape is FXPopup's, every other key goes to the list
long UnitList::onKeyPress(FXObject* sender,FXSelector sel,void* ptr){
  const FXEvent* event=static_cast<const FXEvent*>(ptr);
  switch(event->code){
    case KEY_Return:
    case KEY_KP_Enter:
      return onCmdList(data->list,FXSEL(SEL_COMMAND,ID_LIST),(void*)(FXival)data->list->getCurrentItem());
    case KEY_Page_Up:
    case KEY_KP_Page_Up:
      moveBy(data->list,-linesPerPage(data->list));
      return 1;
    case KEY_Page_Down:
    case KEY_KP_Page_Down:
      moveBy(data->list,linesPerPage(data->list));
      return 1;
    }
  // Type-ahead: with the characters typed just before, else alone after
  // the current line
  if(typesAhead(event)){
    if(event->time-data->typedTime>getApp()->getTypingSpeed()) data->typed=FXString::null;
    data->typedTime=event->time;
    const FXint current=data->list->getCurrentItem();
    FXint index=findTyped(this,data->typed+event->text,current);
    if(0<=index) data->typed+=event->text;
    else{
      data->typed=event->text;
      index=findTyped(this,data->typed,current+1);
      }
    if(0<=index) moveTo(data->list,index);
    return 1;
    }
  data->moving=TRUE;
  long handled=FXPopup::onKeyPress(sender,sel,ptr);
  data->moving=FALSE;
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
  if(data->moving || index<0 || data->list->getNumItems()<=index) return 1;
  UnitSpec chosen=getUnit(index);
  data->chosen=getCompound(index);
  popdown();
  if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,message),&chosen);
  return 1;
  }


// Destroy
UnitList::~UnitList(){
  delete data;
  data=(Internals*)-1L;
  }
