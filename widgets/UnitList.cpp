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
  - The prefixed lines come from one table, unitPrefixes: the prefixes each
    unit is used with (hPa, cm, dm, mL, cP, kcal; the stere and the mho, the same units as m^3
    and S, none), by their symbols (the
    lower-case k and h), largest first; a coherent SI unit the table does
    not name takes the engineering prefixes G, M, k, m, u, n, any other
    unit none.  So no list offers hW, cW, hJ, cJ or daN unless a program
    offers them.
  - Each unit is one line: a catalogue line that is the same unit as a line
    before it (sameUnitValue) is left out, so mils stands on mil's line,
    micron on um's and kph on km/h's, while every spelling still reads in
    the field.  The common compounds of a quantity are all listed, as its
    table names them (cP and mPa*s are both written), and so are the units
    of ownQuantityUnits (Hz beside Bq, Sv beside Gy).
  - The lines do not depend on the current unit, but for a current unit
    that no line is (a typed kpsi), which is added after its unit.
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
  - Plane and solid angles list their catalogue units; milli and micro go
    with rad (mrad, urad), none with sr: a gigaradian is no unit anyone
    uses, and "Grad" would stand beside the grade, "grad".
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

// The prefixes offered with a unit, by the unit's catalogue symbol: those
// it is used with, largest first.  A unit without a row takes the
// engineering prefixes where it is a coherent SI unit (no offset, factor 1),
// else none.  A prefix not named here is still read when typed, and shown
// where a program offers it.
struct UnitPrefixes {
  const FXchar* unit;         // Catalogue symbol
  const FXchar* prefixes;     // Prefix symbols, separated by spaces
  };

const UnitPrefixes unitPrefixes[]={
  // unit     prefixes
  {"m",       "k c d m u n"},
  {"g",       "k m u"},
  {"s",       "m u n"},
  {"l",       "h d c m"},
  {"Pa",      "G M k h"},
  {"W",       "G M k m"},
  {"J",       "G M k"},
  {"N",       "M k m"},
  {"Hz",      "G M k"},
  {"Bq",      "G M k"},
  {"A",       "k m u n"},
  {"V",       "M k m u"},
  {"Ohm",     "G M k m"},
  {"F",       "m u n p"},
  {"H",       "m u n"},
  {"C",       "k m u n"},
  {"S",       "k m u"},
  {"T",       "m u n"},
  {"Wb",      "m"},
  {"Gy",      "m u"},
  {"Sv",      "m u"},
  {"degK",    "m"},
  {"mol",     "k m u n"},
  {"cd",      ""},
  {"lm",      "k"},
  {"lx",      "k m"},
  {"rad",     "m u"},
  {"sr",      ""},
  {"st",      ""},
  {"mho",     ""},
  {"cal",     "k"},
  {"eV",      "G M k"},
  {"P",       "c"},
  {"St",      "c"},
  };

// Catalogue units that measure a quantity of their own beside an equal unit
// listed before them (the hertz beside the becquerel, the sievert beside
// the gray): listed, with their prefixes, although they are the same unit
const FXchar* const ownQuantityUnits[]={"Hz","Sv"};

// The prefixes of a coherent SI unit that the table does not name
const FXchar engineeringPrefixes[]="G M k m u n";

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
  return unitRecord(unit)->dimensions==dimension;
  }


// The lines collected, each unit once: a line that is the same unit as one
// before it (sameUnitValue) is left out, but for the rows of the common
// compounds, which name the units of their quantity as people write them
// (cP beside mPa*s)
class Collector {
public:
  std::vector<CompoundUnit> units;
  bool has(const CompoundUnit& unit) const {
    for(const CompoundUnit& line : units){
      if(sameUnitValue(line,unit)) return true;
      }
    return false;
    }
  bool hasWritten(const CompoundUnit& unit) const {
    for(const CompoundUnit& line : units){
      if(sameIndices(line,unit)) return true;
      }
    return false;
    }
  void add(const CompoundUnit& unit){
    units.push_back(unit);
    }
  void addOnce(const CompoundUnit& unit){
    if(!has(unit)) units.push_back(unit);
    }
  FXint give(CompoundUnit* out,FXint room) const {
    if(out){
      for(FXint i=0; i<room && i<(FXint)units.size(); i++) out[i]=units[i];
      }
    return (FXint)units.size();
    }
  };

// True for a catalogue unit that measures a quantity of its own
bool hasOwnQuantity(FXint unit){
  for(FXuint i=0; i<ARRAYNUMBER(ownQuantityUnits); i++){
    if(strcmp(ownQuantityUnits[i],unitRecord(unit)->symbol)==0) return true;
    }
  return false;
  }


// The prefix symbols offered with a catalogue unit, separated by spaces; a
// unit a program defined is offered without a prefix
const FXchar* prefixesOf(FXint unit){
  if(unit>=UNIT_COUNT) return "";
  for(FXuint i=0; i<ARRAYNUMBER(unitPrefixes); i++){
    if(strcmp(unitPrefixes[i].unit,unitRecord(unit)->symbol)==0) return unitPrefixes[i].prefixes;
    }
  return (unitRecord(unit)->offset==0.0 && unitRecord(unit)->factor==1.0) ? engineeringPrefixes : "";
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
// every field has always shown it, else formatCompound's. A prefix and a
// symbol that together spell another unit's symbol (m and in: "min", the
// minute) are written as formatCompound writes them, so that the text reads
// back as the unit it shows.
FXString UnitList::unitText(const CompoundUnit& unit,FXint style){
  FXchar text[COMPOUND_TEXT_SIZE];
  if(isSimple(unit) && style==UNITS_STYLE_ASCII){
    if(!formatUnits(unit.factors[0].prefix,unit.factors[0].unit,text,0,sizeof(text),false)) return FXString::null;
    if(unit.factors[0].prefix==0 || unitBySymbol(text)==0) return FXString(text);
    }
  if(formatCompound(unit,style,text,sizeof(text))<0) return FXString::null;
  return FXString(text);
  }


// The units listed for current: the quantity's compounds and the catalogue's
// units of the dimension, or the units offered, each unit once
FXint UnitList::collectUnits(const CompoundUnit& current,FXint quantity,const CompoundUnit* offered,FXint count,CompoundUnit* units,FXint room){
  return collectUnits(current,quantity,offered,count,NULL,0,units,room);
  }


// The lines of the units offered: the pure number first in the number's
// dimension, the current unit where none of them is it, then the offered
static void addOffered(Collector& lines,const CompoundUnit& current,bool number,const CompoundUnit* offered,FXint count){
  bool listed=false;
  bool numberListed=false;
  for(FXint i=0; i<count; i++){
    if(sameCompound(offered[i],current)) listed=true;
    if(offered[i].count==0) numberListed=true;
    }
  if(number && !numberListed) lines.add(compoundOf(0,0));
  if(!listed && current.count>0) lines.add(current);
  for(FXint i=0; i<count; i++) lines.add(offered[i]);
  }


// The lines of the number's dimension: the pure number, the aliases of it
// (%, ppm) as the reader gives them, and the current unit where none is it
static void addNumbers(Collector& lines,const CompoundUnit& current){
  bool listed=false;
  lines.add(compoundOf(0,0));
  const FXint aliases=FXMIN((FXint)ALIAS_COUNT,(FXint)aliasCount());
  for(FXint alias=1; alias<aliases; alias++){
    FXint status=UNITS_OK;
    const CompoundUnit unit=parseCompound(aliasTable[alias].symbol,NULL,&status);
    if(status!=UNITS_OK || !isNumberDimension(compoundDimension(unit))) continue;
    lines.add(unit);
    if(sameCompound(unit,current)) listed=true;
    }
  if(!listed) lines.add(current);
  }


// The units a unit system's rules give the row, where no line is that
// unit: never one of another quantity of the dimension (no kJ for a
// torque), nor one the current unit does not convert into (a difference
// of degF from a degC point)
static void addSuggested(Collector& lines,const CompoundUnit& current,const DimensionVector& dimension,FXint quantity,const CompoundUnit* suggested,FXint count){
  for(FXint i=0; suggested && i<count; i++){
    if(compoundDimension(suggested[i])!=dimension || suggested[i].count<=0) continue;
    const FXint measures=quantityOf(suggested[i]);
    if(measures!=QUANTITY_NONE && measures!=quantity) continue;
    int32_t status=UNITS_OK;
    convertCompound(1.0,current,suggested[i],&status);
    if(status!=UNITS_OK) continue;
    lines.addOnce(suggested[i]);
    }
  }


// The catalogue's units of the dimension, each with the prefixes its row
// offers; a unit of its own quantity every time, another once. A current
// unit the rule does not offer (a typed kpsi) comes after its unit.
static void addCatalogue(Collector& lines,const CompoundUnit& current,const DimensionVector& dimension){
  for(FXint unit=1; unit<unitCount(); ++unit){
    if(!hasDimension(unit,dimension)) continue;
    const bool own=hasOwnQuantity(unit);
    if(own) lines.add(compoundOf(0,unit));
    else lines.addOnce(compoundOf(0,unit));
    const FXchar* symbols=prefixesOf(unit);
    while(*symbols){
      FXchar symbol[4];
      FXint length=0;
      while(*symbols==' ') symbols++;
      while(*symbols && *symbols!=' ' && length<3) symbol[length++]=*symbols++;
      symbol[length]='\0';
      if(length==0) break;
      const FXint prefix=prefixBySymbol(symbol);
      if(0<prefix && own) lines.add(compoundOf(prefix,unit));
      else if(0<prefix) lines.addOnce(compoundOf(prefix,unit));
      }
    if(isSimple(current) && unit==current.factors[0].unit && !lines.has(current)) lines.add(current);
    }
  }


// The same with the units of a unit system's rules for the row after the
// quantity's compounds
FXint UnitList::collectUnits(const CompoundUnit& current,FXint quantity,const CompoundUnit* offered,FXint count,const CompoundUnit* suggested,FXint suggestedCount,CompoundUnit* units,FXint room){
  Collector lines;
  room=units ? FXMAX(room,0) : 0;
  const DimensionVector dimension=compoundDimension(current);
  const bool number=isNumberDimension(dimension);
  if(offered && 0<count){
    addOffered(lines,current,number,offered,count);
    return lines.give(units,room);
    }
  if(current.count==0) return 0;
  if(number){
    addNumbers(lines,current);
    return lines.give(units,room);
    }
  if(quantity<0 || QUANTITY_COUNT<=quantity) quantity=QUANTITY_NONE;
  if(quantity!=QUANTITY_NONE){
    for(FXint i=1; i<COMMON_COMPOUND_COUNT; i++){
      if(commonCompoundTable[i].quantity==quantity && !lines.hasWritten(commonCompoundTable[i].unit)) lines.add(commonCompoundTable[i].unit);
      }
    }
  addSuggested(lines,current,dimension,quantity,suggested,suggestedCount);
  if(!isSimple(current) && !lines.has(current)) lines.add(current);
  if(quantity==QUANTITY_NONE || quantityTable[quantity].catalogue) addCatalogue(lines,current,dimension);
  // A current unit of a quantity that the catalogue's units do not measure
  if(!lines.has(current)) lines.add(current);
  return lines.give(units,room);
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
  setUnits(current,quantity,offered,count,NULL,0);
  }


// Fill the list with the units of the quantity and the suggested ones, or the units offered
void UnitList::setUnits(const CompoundUnit& current,FXint quantity,const CompoundUnit* offered,FXint count,const CompoundUnit* suggested,FXint suggestedCount){
  const FXint lines=collectUnits(current,quantity,offered,count,suggested,suggestedCount,NULL,0);
  data->units.assign(lines,compoundOf(0,0));
  collectUnits(current,quantity,offered,count,suggested,suggestedCount,data->units.data(),lines);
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
