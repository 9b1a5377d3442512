/********************************************************************************
*                                                                               *
*                         P a r a m e t e r   M o d e l                         *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/ParameterModel.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

/*
  Notes:
  - Limits are kept in the unit they were given in and converted into the
    row's unit whenever they are needed: between two simple units with
    convertUnits as it is (six steps, no loss rule), so a limit that
    overflows the row's unit (1e308 km in nm) stands for that side being
    open; where a compound takes part, with convertCompound, and by the
    ratio of the two units when that refuses an overflow or underflow.
  - The slack of a converted limit is a few units in the last place of the
    largest magnitude the conversion's steps meet: the result, the offsets
    of both units and the limit itself, all in the row's unit.
  - An increment is a difference: between simple units with an offset
    (degC, degF) it is the conversion of the step less that of zero; where
    a compound takes part, a lone offset unit is taken as an interval.
  - The grid of a step s: s's shortest text (the fewest significant digits
    that read back as s) gives s = D x 10^E with a whole D of at most 17
    digits.  The grid value k x D x 10^E is written out exactly (k x D in
    128 bits) and read with strtod, which rounds correctly, so every grid
    value is the double nearest its decimal number and the same however it
    was reached.  Where the value is more than 2^53 steps from zero the
    grid is finer than the doubles; a step there is the plain sum, and one
    that does not move is refused.
  - A text reads with parseQuantity into a simple unit, as it always has,
    and with parseQuantityIn into a compound and the pure number ("5 m/s"
    into km/h, "1/3" or "50 %" into the pure number).
*/

using namespace FX;

namespace {

// The same double, bit for bit: -0.0 differs from 0.0
bool sameNumber(FXdouble a,FXdouble b){
  return std::memcmp(&a,&b,sizeof(FXdouble))==0;
  }


// A simple unit: one prefixed unit to the power one, nothing else
bool isSimple(const CompoundUnit& c){
  return c.count==1 && c.factors[0].exponent==1 && c.factors[0].unit!=0 && c.flags==0;
  }


// A whole real number as strtod reads it in full, with the given decimal
// separator: white space, an optional sign, digits with at most one
// separator and at least one digit, an optional exponent with at least one
// digit, white space
bool isPlainNumber(const FXchar* p,FXchar separator){
  while(Ascii::isSpace(*p)) p++;
  if(*p=='+' || *p=='-') p++;
  FXint digits=0;
  for(; Ascii::isDigit(*p); p++) digits++;
  if(*p==separator) p++;
  for(; Ascii::isDigit(*p); p++) digits++;
  if(digits==0) return false;
  if(*p=='e' || *p=='E'){
    p++;
    if(*p=='+' || *p=='-') p++;
    if(!Ascii::isDigit(*p)) return false;
    while(Ascii::isDigit(*p)) p++;
    }
  while(Ascii::isSpace(*p)) p++;
  return *p=='\0';
  }


// The text with every '.' and separator swapped
FXString swapped(const FXString& text,FXchar separator){
  FXString result(text);
  for(FXint i=0; i<result.length(); i++){
    if(result[i]=='.') result[i]=separator;
    else if(result[i]==separator) result[i]='.';
    }
  return result;
  }


// The decimal form of a positive finite step: s = digits x 10^exponent with
// the fewest significant digits that read back as s
void shortestDecimal(FXdouble s,uint64_t& digits,FXint& exponent){
  char text[40];
  for(FXint p=1; p<=17; p++){
    snprintf(text,sizeof(text),"%.*e",p-1,s);
    if(std::strtod(text,NULL)==s || p==17) break;
    }
  digits=0;
  FXint fraction=0;
  bool afterPoint=false;
  const char* c=text;
  for(; *c && *c!='e'; c++){
    if(*c=='.'){ afterPoint=true; continue; }
    digits=digits*10+(uint64_t)(*c-'0');
    if(afterPoint) fraction++;
    }
  exponent=(*c=='e' ? (FXint)std::strtol(c+1,NULL,10) : 0)-fraction;
  }


// The double nearest k x digits x 10^exponent, from its exact decimal text
FXdouble gridValue(int64_t k,uint64_t digits,FXint exponent){
  const bool negative=k<0;
  unsigned __int128 product=(unsigned __int128)(negative ? -(unsigned __int128)k : (unsigned __int128)k)*digits;
  char text[64];
  char* end=text+sizeof(text);
  char* p=end;
  *--p='\0';
  char power[16];
  snprintf(power,sizeof(power),"e%d",exponent);
  const size_t powerLength=std::strlen(power);
  p-=powerLength;
  std::memcpy(p,power,powerLength);
  do{
    *--p=(char)('0'+(int)(product%10));
    product/=10;
    }
  while(product!=0);
  if(negative) *--p='-';
  return std::strtod(p,NULL);
  }


// The value count steps of s from base on the grid of s (see the notes);
// NaN when the grid cannot be walked there
FXdouble onGrid(FXdouble base,FXint count,FXdouble s){
  const FXdouble q=base/s;
  if(!std::isfinite(q) || std::fabs(q)>9007199254740992.0) return base+count*s;
  uint64_t digits;
  FXint exponent;
  shortestDecimal(s,digits,exponent);
  int64_t k;
  if(count>0){
    k=(int64_t)std::floor(q)-2;
    for(FXint tries=0; gridValue(k,digits,exponent)<=base; tries++,k++){
      if(tries>64) return base+count*s;
      }
    k+=count-1;
    }
  else{
    k=(int64_t)std::ceil(q)+2;
    for(FXint tries=0; gridValue(k,digits,exponent)>=base; tries++,k--){
      if(tries>64) return base+count*s;
      }
    k+=count+1;
    }
  return gridValue(k,digits,exponent);
  }


// Convert v from one compound to another of the same dimension: between
// simple units exactly as convertUnits does, with no loss rule, so that an
// overflow gives an infinity; else convertCompound, scaled by the ratio of
// the units where that refuses a value it would lose
FXdouble convertLimit(FXdouble v,const CompoundUnit& from,const CompoundUnit& to){
  if(isSimple(from) && isSimple(to)){
    return convertUnits(v,from.factors[0].prefix,from.factors[0].unit,to.factors[0].prefix,to.factors[0].unit,NULL);
    }
  int32_t status=UNITS_OK;
  const FXdouble converted=convertCompound(v,from,to,&status);
  if(status==UNITS_OK) return converted;
  return v*convertCompound(1.0,from,to,NULL);
  }


}


// A model in a unit, shown in columns
ParameterModel::ParameterModel(const CompoundUnit& u,FXint ncols,FXchar sep):unit(u),value(0.0),limited(FALSE),lowLimit(-HUGE_VAL),highLimit(HUGE_VAL),
  limitUnit(u),rangeMode(RANGE_REFUSE),integer(FALSE),increment(0.0),incrementUnit(u),columns(ncols),precision(1),decimals(-1),precisionSet(FALSE),
  separator(sep==',' ? ',' : '.'){
  precision=FXCLAMP(1,columns-5,(FXint)DIGITS_LIMIT);
  }


// A valid compound of the row's dimension (angles told apart)
FXbool ParameterModel::isCompatibleUnit(const CompoundUnit& other) const {
  if(checkCompound(other)!=UNITS_OK) return FALSE;
  if(isSimple(other) && isSimple(unit)){
    return isValidUnitSpec(other.factors[0].prefix,other.factors[0].unit) && sameDimension(other.factors[0].unit,unit.factors[0].unit,true);
    }
  int32_t status=UNITS_OK;
  convertCompound(1.0,other,other,&status);
  if(status!=UNITS_OK) return FALSE;
  const DimensionVector a=compoundDimension(other);
  const DimensionVector b=compoundDimension(unit);
  return a==b;
  }


// A limit given in limitUnit, in the row's unit: an infinity (an open side)
// and a limit in that very unit as they are
FXdouble ParameterModel::limitInRow(FXdouble limit) const {
  if(!std::isfinite(limit) || sameCompound(limitUnit,unit)) return limit;
  return convertLimit(limit,limitUnit,unit);
  }


// A difference v in unit from, in unit to
FXdouble ParameterModel::differenceInto(FXdouble v,const CompoundUnit& from,const CompoundUnit& to) const {
  if(sameCompound(from,to)) return v;
  if(isSimple(from) && isSimple(to)){
    const FXint fp=from.factors[0].prefix,fu=from.factors[0].unit,tp=to.factors[0].prefix,tu=to.factors[0].unit;
    const FXdouble converted=convertUnits(v,fp,fu,tp,tu,NULL);
    if(unitRecord(fu)->offset==0.0 && unitRecord(tu)->offset==0.0) return converted;
    return converted-convertUnits(0.0,fp,fu,tp,tu,NULL);
    }
  CompoundUnit a=from,b=to;
  if(a.count==1 && a.factors[0].exponent==1) a.flags|=COMPOUND_INTERVAL;
  if(b.count==1 && b.factors[0].exponent==1) b.flags|=COMPOUND_INTERVAL;
  return convertLimit(v,a,b);
  }


// True when number, beyond the converted limit, is off by no more than the
// rounding of that limit's conversion from the unit it was given in
FXbool ParameterModel::withinSlack(FXdouble number,FXdouble limit,FXdouble converted) const {
  if(sameCompound(limitUnit,unit)) return FALSE;
  FXdouble scale=std::fabs(converted);
  if(isSimple(limitUnit) && isSimple(unit)){
    const PrefixRecord& toPrefix=prefixTable[unit.factors[0].prefix];
    const UnitRecord& to=*unitRecord(unit.factors[0].unit);
    const UnitRecord& from=*unitRecord(limitUnit.factors[0].unit);
    const FXdouble ratio=from.factor/to.factor/toPrefix.factor;
    scale+=std::fabs(to.offset)/toPrefix.factor+std::fabs(from.offset)*ratio+std::fabs(limit)*prefixTable[limitUnit.factors[0].prefix].factor*ratio;
    }
  else{
    scale*=2.0;
    }
  return std::fabs(number-converted)<=8.0*DBL_EPSILON*scale;
  }


// The limits in the row's unit; whole ones inward on an integer row
void ParameterModel::limits(FXdouble& lo,FXdouble& hi) const {
  lo=-HUGE_VAL;
  hi=HUGE_VAL;
  if(!limited) return;
  lo=limitInRow(lowLimit);
  hi=limitInRow(highLimit);
  if(integer && std::ceil(lo)<=std::floor(hi)){
    lo=std::ceil(lo);
    hi=std::floor(hi);
    }
  }


// A value from code: whole on an integer row, inside the limits
FXdouble ParameterModel::constrainValue(FXdouble v) const {
  if(integer) v=std::round(v);
  FXdouble lo,hi;
  limits(lo,hi);
  if(v<lo) return lo;
  if(v>hi) return hi;
  return v;
  }


// Change the unit, converting the value
FXbool ParameterModel::setUnit(const CompoundUnit& next){
  if(!isCompatibleUnit(next)) return FALSE;
  if(sameCompound(next,unit)){
    unit=next;
    return TRUE;
    }
  int32_t status=UNITS_OK;
  const FXdouble converted=convertCompound(value,unit,next,&status);
  if(status!=UNITS_OK) return FALSE;
  setUnitAndValue(next,converted);
  return TRUE;
  }


// Take a unit with the value already converted into it
void ParameterModel::setUnitAndValue(const CompoundUnit& next,FXdouble v){
  unit=next;
  value=v;
  if(unit.count!=0) integer=FALSE;
  }


// Set the value, inside the limits
FXbool ParameterModel::setValue(FXdouble v){
  if(!std::isfinite(v)) return FALSE;
  value=constrainValue(v);
  return TRUE;
  }


// Read a text as a quantity in the row's unit
FXint ParameterModel::read(const FXchar* text,FXdouble& number,FXbool& plain) const {
  plain=FALSE;
  if(!text) return UNITS_NOT_A_QUANTITY;
  int32_t status=UNITS_OK;
  FXdouble read=0.0;
  if(isSimple(unit)){
    read=parseQuantity(text,unit.factors[0].prefix,unit.factors[0].unit,separator,&status);
    }
  else{
    read=parseQuantityIn(text,unit,separator,&status);
    }
  if(status!=UNITS_OK) return status;
  plain=isPlainNumber(text,separator);
  number=read;
  return UNITS_OK;
  }


// Check a committed number
FXint ParameterModel::checkCommittedValue(FXdouble number,FXdouble& taken) const {
  if(!std::isfinite(number)) return JUDGE_NOT_FINITE;
  FXdouble w=number;
  if(integer && w!=std::round(w)){
    if(rangeMode==RANGE_REFUSE) return JUDGE_NOT_WHOLE;
    w=std::round(w);
    }
  FXdouble lo,hi;
  limits(lo,hi);
  if(w<lo){
    if(rangeMode!=RANGE_NEAREST && !withinSlack(w,lowLimit,lo)) return JUDGE_BEYOND_LIMITS;
    w=lo;
    }
  else if(w>hi){
    if(rangeMode!=RANGE_NEAREST && !withinSlack(w,highLimit,hi)) return JUDGE_BEYOND_LIMITS;
    w=hi;
    }
  taken=w;
  return JUDGE_TAKEN;
  }


// Check a committed text
FXint ParameterModel::checkCommittedText(const FXchar* text,FXdouble& taken,FXbool& asTyped) const {
  FXdouble number=0.0;
  FXbool plain=FALSE;
  asTyped=FALSE;
  if(read(text,number,plain)!=UNITS_OK) return JUDGE_UNREADABLE;
  const FXint verdict=checkCommittedValue(number,taken);
  if(verdict==JUDGE_TAKEN) asTyped=plain && sameNumber(taken,number);
  return verdict;
  }


// Set the limits in any unit of the row's dimension
FXbool ParameterModel::setRange(FXdouble lo,FXdouble hi,const CompoundUnit& from){
  // An infinity may leave a side open, never be the only value allowed
  if(!isCompatibleUnit(from) || std::isnan(lo) || std::isnan(hi) || lo>hi || lo==HUGE_VAL || hi==-HUGE_VAL) return FALSE;
  limited=TRUE;
  lowLimit=lo;
  highLimit=hi;
  limitUnit=from;
  value=constrainValue(value);
  return TRUE;
  }


// The limits in any unit of the row's dimension
FXbool ParameterModel::getRange(FXdouble& lo,FXdouble& hi,const CompoundUnit& to) const {
  if(!isCompatibleUnit(to)) return FALSE;
  if(!limited){
    lo=-HUGE_VAL;
    hi=HUGE_VAL;
    return FALSE;
    }
  lo=(!std::isfinite(lowLimit) || sameCompound(limitUnit,to)) ? lowLimit : convertLimit(lowLimit,limitUnit,to);
  hi=(!std::isfinite(highLimit) || sameCompound(limitUnit,to)) ? highLimit : convertLimit(highLimit,limitUnit,to);
  return TRUE;
  }


// Remove the limits
void ParameterModel::clearRange(){
  limited=FALSE;
  lowLimit=-HUGE_VAL;
  highLimit=HUGE_VAL;
  limitUnit=unit;
  }


// Refuse, or take the nearest limit
FXbool ParameterModel::setRangeMode(FXuint mode){
  if(mode!=RANGE_REFUSE && mode!=RANGE_NEAREST) return FALSE;
  rangeMode=mode;
  return TRUE;
  }


// Whole numbers only, on a pure-number row
FXbool ParameterModel::setInteger(FXbool whole){
  if(whole && unit.count!=0) return FALSE;
  integer=whole ? TRUE : FALSE;
  value=constrainValue(value);
  return TRUE;
  }


// Set the step in any unit of the row's dimension
FXbool ParameterModel::setIncrement(FXdouble stepSize,const CompoundUnit& from){
  if(!isCompatibleUnit(from) || !std::isfinite(stepSize) || stepSize<0.0) return FALSE;
  if(stepSize==0.0){
    increment=0.0;
    incrementUnit=unit;
    return TRUE;
    }
  FXdouble s=differenceInto(stepSize,from,unit);
  if(integer) s=FXMAX(1.0,std::round(s));
  if(!std::isfinite(s) || !(s>0.0)) return FALSE;
  // The step must move the largest finite magnitude it may meet
  FXdouble largest=-1.0;
  if(limited){
    const FXdouble lo=limitInRow(lowLimit),hi=limitInRow(highLimit);
    if(std::isfinite(lo)) largest=std::fabs(lo);
    if(std::isfinite(hi)) largest=FXMAX(largest,std::fabs(hi));
    }
  if(largest<0.0) largest=std::fabs(value);
  if(largest+s==largest) return FALSE;
  increment=stepSize;
  incrementUnit=from;
  return TRUE;
  }


// The step in any unit of the row's dimension
FXbool ParameterModel::getIncrement(FXdouble& stepSize,const CompoundUnit& to) const {
  if(!isCompatibleUnit(to)) return FALSE;
  if(increment==0.0){
    stepSize=0.0;
    return FALSE;
    }
  stepSize=differenceInto(increment,incrementUnit,to);
  return TRUE;
  }


// The step in the row's unit
FXdouble ParameterModel::rowIncrement() const {
  if(increment==0.0) return 0.0;
  FXdouble s=differenceInto(increment,incrementUnit,unit);
  if(integer) s=FXMAX(1.0,std::round(s));
  return s;
  }


// count steps from base on the grid, stopping at the limits
FXbool ParameterModel::stepFrom(FXdouble base,FXint count,FXdouble& next) const {
  const FXdouble s=rowIncrement();
  if(count==0 || !std::isfinite(base) || !std::isfinite(s) || !(s>0.0)) return FALSE;
  FXdouble lo,hi;
  limits(lo,hi);
  if((count>0 && base>=hi) || (count<0 && base<=lo)) return FALSE;
  const FXdouble moved=onGrid(base,count,s);
  if(!std::isfinite(moved)) return FALSE;
  const FXdouble result=FXCLAMP(lo,moved,hi);
  if(result==base) return FALSE;
  next=result;
  return TRUE;
  }


// Step the stored value
FXbool ParameterModel::step(FXint count){
  FXdouble next;
  if(!stepFrom(value,count,next)) return FALSE;
  value=next;
  return TRUE;
  }


// The columns the text must fit
void ParameterModel::setColumns(FXint ncols){
  columns=ncols;
  if(!precisionSet) precision=FXCLAMP(1,columns-5,(FXint)DIGITS_LIMIT);
  }


// Significant digits; the last of setPrecision and setDecimals decides
FXbool ParameterModel::setPrecision(FXint digits){
  if(digits>DIGITS_LIMIT) return FALSE;
  decimals=-1;
  if(digits<1){
    precisionSet=FALSE;
    precision=FXCLAMP(1,columns-5,(FXint)DIGITS_LIMIT);
    }
  else{
    precisionSet=TRUE;
    precision=digits;
    }
  return TRUE;
  }


// Digits after the separator; the last of setPrecision and setDecimals decides
FXbool ParameterModel::setDecimals(FXint n){
  if(n<0 || n>DIGITS_LIMIT) return FALSE;
  decimals=n;
  return TRUE;
  }


// The text of v: fixed decimals (none on an integer row) where they fit the
// columns, else significant digits, fewer where the text would not fit
FXString ParameterModel::format(FXdouble v) const {
  FXString text;
  const FXint fixed=integer ? 0 : decimals;
  if(fixed>=0){
    text.format("%.*f",fixed,v);
    if(text.length()>columns) text.clear();
    }
  if(text.empty()){
    text.format("%.*g",precision,v);
    for(FXint digits=precision-1; digits>=1 && text.length()>columns; digits--){
      text.format("%.*g",digits,v);
      }
    }
  if(separator!='.') text=swapped(text,separator);
  return text;
  }


// The compound of base units of a dimension
CompoundUnit ParameterModel::coherentUnit(const CompoundUnit& of){
  return coherentCompound(compoundDimension(of));
  }



// The value in the coherent SI unit
FXdouble ParameterModel::getValueSI(FXint* status) const {
  int32_t code=UNITS_OK;
  const FXdouble converted=convertCompound(value,unit,coherentUnit(unit),&code);
  if(status) *status=code;
  return converted;
  }


// Set the value given in the coherent SI unit
FXbool ParameterModel::setValueSI(FXdouble v){
  if(!std::isfinite(v)) return FALSE;
  int32_t code=UNITS_OK;
  const FXdouble converted=convertCompound(v,coherentUnit(unit),unit,&code);
  if(code!=UNITS_OK) return FALSE;
  return setValue(converted);
  }


/*******************************************************************************/

// The names of earlier releases, which compiled programs call


// What the inline fitsRow of earlier releases calls
FXbool ParameterModel::fitsDimension(const CompoundUnit& other) const {
  return isCompatibleUnit(other);
  }


// What the inline fit of earlier releases calls
FXdouble ParameterModel::fitted(FXdouble v) const {
  return constrainValue(v);
  }


// Old name of setUnitAndValue
void ParameterModel::adoptUnit(const CompoundUnit& next,FXdouble v){
  setUnitAndValue(next,v);
  }


// Old name of checkCommittedValue
FXint ParameterModel::judge(FXdouble number,FXdouble& taken) const {
  return checkCommittedValue(number,taken);
  }


// Old name of checkCommittedText
FXint ParameterModel::judgeText(const FXchar* text,FXdouble& taken,FXbool& asTyped) const {
  return checkCommittedText(text,taken,asTyped);
  }
