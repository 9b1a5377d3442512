/********************************************************************************
*                                                                               *
*                 C o m m i t - o n - E n t e r   T e x t   F i e l d           *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
********************************************************************************/
#include "widgets/ModFX_EnterTextField.h"

#include <fxkeys.h>

#include <cstring>

/*
  Notes:
  - Tab, Return and keypad Enter commit whatever modifier keys are held; the
    key code alone decides.  The key never reaches FXTextField's own handling.
  - After an accepted commit the focus goes where FOX's own Tab would send
    it: focusNext() asks the field's parent, then each composite above it
    up to the shell, for SEL_FOCUS_NEXT, as FXComposite::onKeyPress does
    for Tab on the way up.  Each composite searches after its focus child
    with its own rule (FXComposite: each following shown child asked
    SEL_FOCUS_SELF, then SEL_FOCUS_NEXT; a tab book its own way), and the
    shell starts again at its first window after its last, as FXShell does
    for Tab and Shift+Tab alike.  A window that got the focus merely
    because it came next, whatever kind it was, kept keys nobody saw: a
    caption label shows no focus and drops what is typed there.
  - A field that is no traversal stop answers SEL_FOCUS_SELF with 0, as a
    label does, so every traversal (this class's, FOX's Tab, Shift+Tab and
    arrows in composites) passes over it.  A click focuses too through
    SEL_FOCUS_SELF, but FXTextField sends that one to itself, where a
    traversal's comes from a composite: the sender tells them apart.  Its own onFocusSelf
    also answers 0 while a window above it is hidden or disabled.
  - Return in the last field: the shell's default button is FOX's default
    window (the first holding FLAG_DEFAULT, as FXWindow::findDefault finds
    it), except that a focused text field makes
    itself the default (FXTextField::setFocus) and gives it back to the
    shell's initial window when it loses the focus: for a field with the
    focus, that initial window (a BUTTON_INITIAL button) is the default it
    stands in for.  That button does not hold FLAG_DEFAULT meanwhile, so
    it would not act on Return: it is sent the press and release of the
    space bar, which every FOX button takes as a click whatever its
    default state, so it flashes and tells its target as for a real key.
    The real Return release that follows finds it no longer pressed and
    does nothing.  The field's target is told the commit first, so that the
    button's action sees the value.
  - One bell for one refused text: a refused commit notes its text; the
    focus loss that follows while the text is still that one (no edit, no
    setText) marks its commit request as a repeated refusal, which a
    subclass that beeps at a refusal reads to stay silent.
  - Everything the field keeps lives in one Private structure behind a
    single pointer, so that adding to it leaves the class's size alone.
  - A field that is not editable is no stop for the keyboard: Tab moves on
    exactly as above, without a commit request (neither for the key nor for
    the focus loss it brings), without SEL_COMMAND and without a beep, as a
    read-only field does in any FOX dialog.  Return and keypad Enter, which
    only ever commit, beep there.
  - A paste (clipboard or PRIMARY selection) holding a NUL byte is refused
    whole with a beep: FXTextField hands the pasted text on as a C string,
    which would quietly cut it at the NUL.
  - The commit request goes through the virtual handle(), so the map of the
    object's own class is searched first and a subclass's onCmdCommit runs.
  - The request carries a copy of the text: a subclass may rewrite the field's
    text while it still reads the string it was given.
  - A text field that receives the focus this way has its whole text
    selected, as the toolkit's own Tab traversal leaves it, so that typing
    replaces it: Tab from a value into its unit field, then 'in', gives "in".
  - Moving the focus to the next window makes this field lose the focus, so
    onFocusOut commits a second time, before the flags are settled and the
    target is told.  FLAG_CHANGED is cleared before the focus moves, so that
    FXTextField::killFocus does not tell SEL_COMMAND as well: the key tells
    it once.
  - The bound: FOX draws the whole text in one request, and a request too
    long for the X server (about 255,000 characters) kills the program.
    Every insertion of FXTextField builds the tentative text and asks the
    field itself, through the virtual handle(), for SEL_VERIFY, beeping and
    changing nothing when it objects; onVerify objects to a text longer than
    MAX_TEXT_LENGTH characters before anything else judges it.  4096
    characters make at most some 16 KB of glyphs in one request, where the
    server takes 256 KB even without the big-requests extension.
  - FXTextField's clipboard paste deletes the selection before it inserts,
    so a refused paste would still lose the selection.  While onCmdPasteSel
    runs, that deletion is skipped: the insertion replaces the selection
    itself, in one verified edit.  When the clipboard gave nothing to insert
    (no insertion was judged), the selection is deleted afterwards, as the
    toolkit does.
  - FXTextField::setText is not virtual, but it calls the virtual layout()
    on a created field, and every text reaches the screen through onPaint:
    both cut a longer text to the bound, whoever set it.
  - Characters are counted in UTF-8: a well-formed sequence (no overlong
    form, no surrogate, nothing past U+10FFFF) is one character, and every
    byte that is no part of one is one by itself, so a run of continuation
    bytes counts in full and cannot slip past the bound.  The text is only
    ever cut between characters.  Before that count, an insertion whose
    result is not valid UTF-8 is refused, unless the text before it was not
    valid either (a text set by program), which then stays editable.
  - Edits: every editing command of FXTextField (ID_CUT_SEL to ID_DELETE,
    which typing, Backspace, Delete and the paste keys and buttons send)
    goes through onCmdEdit.  The first one that changes the text after a
    text set by program or an accepted commit begins an edit and keeps the
    text from before it.  editedText follows the user's changes, so a text
    that a program set through FXTextField alone (FXTextField::setText,
    ID_SETSTRINGVALUE) also ends the edit: the field then no longer shows
    what the user left.  FXTextField numbers the ten commands from
    ID_CUT_SEL to ID_DELETE in one run (ID_COPY_SEL, which changes nothing,
    among them); the static_assert below keeps the range honest.
  - A refused commit ends an edit only when the subclass shows another text
    with setText, as UnitWidget does; otherwise the user's text stays, still
    an edit that Escape can take back.
*/

using namespace FX;

// Map; the single editing commands come before the range that holds them all
FXDEFMAP(ModFX_EnterTextField) ModFX_EnterTextFieldMap[]={
  FXMAPFUNC(SEL_KEYPRESS,0,ModFX_EnterTextField::onKeyPress),
  FXMAPFUNC(SEL_FOCUSOUT,0,ModFX_EnterTextField::onFocusOut),
  FXMAPFUNC(SEL_COMMAND,ModFX_EnterTextField::ID_COMMIT,ModFX_EnterTextField::onCmdCommit),
  FXMAPFUNC(SEL_PAINT,0,ModFX_EnterTextField::onPaint),
  FXMAPFUNC(SEL_FOCUS_SELF,0,ModFX_EnterTextField::onFocusSelf),
  FXMAPFUNC(SEL_VERIFY,0,ModFX_EnterTextField::onVerify),
  FXMAPFUNC(SEL_COMMAND,ModFX_EnterTextField::ID_PASTE_SEL,ModFX_EnterTextField::onCmdPasteSel),
  FXMAPFUNC(SEL_COMMAND,ModFX_EnterTextField::ID_PASTE_MIDDLE,ModFX_EnterTextField::onCmdPasteMiddle),
  FXMAPFUNC(SEL_COMMAND,ModFX_EnterTextField::ID_DELETE_SEL,ModFX_EnterTextField::onCmdDeleteSel),
  FXMAPFUNCS(SEL_COMMAND,ModFX_EnterTextField::ID_CUT_SEL,ModFX_EnterTextField::ID_DELETE,ModFX_EnterTextField::onCmdEdit),
  };


static_assert(FXTextField::ID_PASTE_MIDDLE>FXTextField::ID_CUT_SEL && FXTextField::ID_PASTE_MIDDLE<FXTextField::ID_DELETE,
              "the middle-button paste is no longer among the editing commands");

static_assert(FXTextField::ID_DELETE-FXTextField::ID_CUT_SEL==9 && FXTextField::ID_INSERT_STRING-FXTextField::ID_CUT_SEL==7,
              "the editing commands of FXTextField are no longer one run");


// Object implementation
FXIMPLEMENT(ModFX_EnterTextField,FXTextField,ModFX_EnterTextFieldMap,ARRAYNUMBER(ModFX_EnterTextFieldMap))


// Everything the field keeps
struct ModFX_EnterTextField::Private {
  FXString uneditedText;        // Text shown before the user began the edit under way
  FXString editedText;          // Text as the user's last change left it
  FXString refusedText;         // Text the last commit request refused
  FXbool   edited;              // An edit by the user is under way
  FXbool   pastingSel;          // Pasting the clipboard: the selection stays until the insertion
  FXuint   verifications;       // Insertions judged so far
  FXbool   leaving;             // The commit request under way comes from a loss of the focus
  FXbool   passing;             // Tab passes through a field that is not editable: no commit
  FXbool   traversalStop;       // Keyboard traversal stops at the field
  FXbool   refused;             // The last commit request was refused, refusedText still shown
  FXbool   repeated;            // The commit request under way repeats that refusal
  Private():edited(FALSE),pastingSel(FALSE),verifications(0),leaving(FALSE),passing(FALSE),traversalStop(TRUE),refused(FALSE),repeated(FALSE){}
  // Settle the state after a commit request of the text asked: an accepted
  // one ends the edit and any refusal, a refused one is noted
  void settle(FXbool accepted,const FXString& asked){
    if(accepted){
      edited=FALSE;
      refused=FALSE;
      }
    else{
      refused=TRUE;
      refusedText=asked;
      }
    }
  };


namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the byte
// there starts none (a stray continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF or a cut sequence)
FXint sequenceLength(const FXchar* text,FXint i,FXint bytes){
  const FXuchar c=static_cast<FXuchar>(text[i]);
  FXint length;
  FXuchar low=0x80,high=0xBF;
  if(c<0x80) return 1;
  if(c<0xC2) return 0;
  if(c<0xE0){ length=2; }
  else if(c<0xF0){ length=3; if(c==0xE0) low=0xA0; if(c==0xED) high=0x9F; }
  else if(c<0xF5){ length=4; if(c==0xF0) low=0x90; if(c==0xF4) high=0x8F; }
  else return 0;
  if(i+length>bytes) return 0;
  const FXuchar second=static_cast<FXuchar>(text[i+1]);
  if(second<low || second>high) return 0;
  for(FXint k=2; k<length; k++){
    if((static_cast<FXuchar>(text[i+k])&0xC0)!=0x80) return 0;
    }
  return length;
  }


// True when the text of the given bytes is well-formed UTF-8
FXbool validUTF8(const FXchar* text,FXint bytes){
  for(FXint i=0; i<bytes; ){
    const FXint length=sequenceLength(text,i,bytes);
    if(!length) return FALSE;
    i+=length;
    }
  return TRUE;
  }


// Byte offset at which a text of the given bytes passes limit characters,
// or -1 when it has no more than limit characters; a byte that is no part
// of a well-formed sequence is a character by itself
FXint boundOffset(const FXchar* text,FXint bytes,FXint limit){
  if(bytes<=limit) return -1;
  FXint characters=0;
  for(FXint i=0; i<bytes; ){
    if(++characters>limit) return i;
    const FXint length=sequenceLength(text,i,bytes);
    i+=length ? length : 1;
    }
  return -1;
  }


// True when the window is enabled and it and every window above it up to
// its shell are shown (FOX's frames are never enabled, and the root window
// above the shell is not shown)
FXbool reachable(const FXWindow* window){
  const FXWindow* shell=window->getShell();
  if(!window->isEnabled()) return FALSE;
  for(; window; window=window->getParent()){
    if(!window->shown()) return FALSE;
    if(window==shell) break;
    }
  return TRUE;
  }


// The window after window in the tree under top, in traversal order:
// its first child when descending, else the next sibling of it or of the
// nearest window above it that has one
FXWindow* nextInTree(FXWindow* window,FXWindow* top,FXbool descend){
  if(descend && window->getFirst()) return window->getFirst();
  for(; window && window!=top; window=window->getParent()){
    if(window->getNext()) return window->getNext();
    }
  return NULL;
  }


// True when no shown, enabled, editable text field that is a traversal
// stop comes after the field in its shell
FXbool isLastField(FXWindow* field){
  FXWindow* shell=field->getShell();
  FXWindow* window=nextInTree(field,shell,FALSE);
  while(window){
    if(!window->shown()){
      window=nextInTree(window,shell,FALSE);
      continue;
      }
    if(window->isMemberOf(FXMETACLASS(FXTextField)) && window->isEnabled() && static_cast<FXTextField*>(window)->isEditable()){
      if(!window->isMemberOf(FXMETACLASS(ModFX_EnterTextField)) || static_cast<ModFX_EnterTextField*>(window)->isTraversalStop()) return FALSE;
      }
    window=nextInTree(window,shell,TRUE);
    }
  return TRUE;
  }


// The first window under top, top included, that holds the default, or
// with initial set the initial window
FXWindow* findMarked(FXWindow* top,FXbool initial){
  for(FXWindow* window=top; window; window=nextInTree(window,top,TRUE)){
    if(initial ? window->isInitial() : window->isDefault()) return window;
    }
  return NULL;
  }


// The shell's default button for the field: the default window unless
// that is the field (a focused text field makes itself the default), else
// the initial window, which FOX makes the default again when the field
// loses the focus; a text field, a hidden or a disabled window is none
FXWindow* defaultButton(FXWindow* field){
  FXWindow* button=findMarked(field->getShell(),FALSE);
  if(!button || button==field) button=findMarked(field->getShell(),TRUE);
  if(!button || button==field || button->isMemberOf(FXMETACLASS(FXTextField)) || !reachable(button)) return NULL;
  return button;
  }


// Press the button as the space bar does, for the key event that asks it
void pressButton(FXWindow* button,FXWindow* sender,const FXEvent* event){
  FXEvent press(*event);
  press.type=SEL_KEYPRESS;
  press.code=KEY_space;
  press.text=" ";
  FXEvent release(press);
  release.type=SEL_KEYRELEASE;
  button->handle(sender,FXSEL(SEL_KEYPRESS,0),&press);
  button->handle(sender,FXSEL(SEL_KEYRELEASE,0),&release);
  }


// True when the text the window would paste from origin holds a NUL byte;
// the types are tried in FXTextField's order, and the first that gives data
// is the one it would paste
FXbool pasteHoldsNul(FXWindow* window,FXDNDOrigin origin){
  const FXDragType types[]={FXWindow::utf8Type,FXWindow::utf16Type,FXWindow::stringType};
  for(FXDragType type : types){
    FXString string;
    if(window->getDNDData(origin,type,string)){
      if(type==FXWindow::utf16Type){
        for(FXint i=0; i+1<string.length(); i+=2){
          if(string[i]=='\0' && string[i+1]=='\0') return TRUE;
          }
        return FALSE;
        }
      return std::memchr(string.text(),'\0',string.length())!=NULL;
      }
    }
  return FALSE;
  }


}


// For the object factory
ModFX_EnterTextField::ModFX_EnterTextField():priv(new Private){
  }


// Construct; every argument goes unchanged to FXTextField
ModFX_EnterTextField::ModFX_EnterTextField(FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  FXTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb),priv(new Private){
  }


// Change the text, cut to the bound; the field shows a text set by program
void ModFX_EnterTextField::setText(const FXString& text,FXbool notify){
  const FXint cut=boundOffset(text.text(),text.length(),MAX_TEXT_LENGTH);
  priv->edited=FALSE;
  priv->refused=FALSE;
  if(cut<0)
    FXTextField::setText(text,notify);
  else
    FXTextField::setText(FXString(text.text(),cut),notify);
  }


// Cut the text to the bound, keeping cursor and anchor inside it
void ModFX_EnterTextField::boundText(){
  const FXint cut=boundOffset(contents.text(),contents.length(),MAX_TEXT_LENGTH);
  if(cut<0) return;
  contents.trunc(cut);
  if(cursor>cut) cursor=cut;
  if(anchor>cut) anchor=cut;
  }


// An edit by the user is under way while the field shows what it left
FXbool ModFX_EnterTextField::isEdited() const {
  return priv->edited && contents==priv->editedText;
  }


// The commit request under way comes from a loss of the focus
FXbool ModFX_EnterTextField::isLeaving() const {
  return priv->leaving;
  }


// The commit request under way repeats a refusal the user was told of
FXbool ModFX_EnterTextField::isRepeatedRefusal() const {
  return priv->repeated;
  }


// Make the field a traversal stop or leave it out
void ModFX_EnterTextField::setTraversalStop(FXbool stop){
  priv->traversalStop=stop;
  }


// Keyboard traversal stops at the field
FXbool ModFX_EnterTextField::isTraversalStop() const {
  return priv->traversalStop;
  }


// Lay out the bounded text
void ModFX_EnterTextField::layout(){
  boundText();
  FXTextField::layout();
  }


// Paint the bounded text; a longer one came through FXTextField alone
long ModFX_EnterTextField::onPaint(FXObject* sender,FXSelector sel,void* ptr){
  if(boundOffset(contents.text(),contents.length(),MAX_TEXT_LENGTH)>=0) layout();
  return FXTextField::onPaint(sender,sel,ptr);
  }


// Take the focus: for a click (the field asks itself) always, for a
// traversal only as a stop and never while hidden or disabled
long ModFX_EnterTextField::onFocusSelf(FXObject* sender,FXSelector sel,void* ptr){
  if(sender!=this && (!priv->traversalStop || !reachable(this))) return 0;
  return FXTextField::onFocusSelf(sender,sel,ptr);
  }


// Judge a tentative text; non-zero refuses it
long ModFX_EnterTextField::onVerify(FXObject*,FXSelector,void* ptr){
  const FXchar* tentative=static_cast<const FXchar*>(ptr);
  priv->verifications++;
  if(!tentative) return 0;
  const FXint bytes=static_cast<FXint>(strlen(tentative));
  if(!validUTF8(tentative,bytes) && validUTF8(contents.text(),contents.length())) return 1;
  if(boundOffset(tentative,bytes,MAX_TEXT_LENGTH)>=0) return 1;
  return acceptsInsertion(FXString(tentative)) ? 0 : 1;
  }


// The toolkit's own checks and the target's veto
FXbool ModFX_EnterTextField::acceptsInsertion(const FXString& resulting){
  return !FXTextField::onVerify(this,FXSEL(SEL_VERIFY,0),const_cast<FXchar*>(resulting.text()));
  }


// Run FXTextField's editing command; its first change begins an edit
long ModFX_EnterTextField::onCmdEdit(FXObject* sender,FXSelector sel,void* ptr){
  const FXbool beginning=!isEdited();
  FXString before;
  if(beginning) before=contents;
  const long handled=FXTextField::handle(sender,sel,ptr);
  if(contents!=(beginning ? before : priv->editedText)){
    if(beginning){
      priv->uneditedText=before;
      priv->edited=TRUE;
      }
    priv->editedText=contents;
    priv->refused=FALSE;
    }
  return handled;
  }


// Paste the clipboard: the insertion replaces the selection, or nothing changes
long ModFX_EnterTextField::onCmdPasteSel(FXObject* sender,FXSelector sel,void* ptr){
  if(isEditable() && pasteHoldsNul(this,FROM_CLIPBOARD)){
    getApp()->beep();
    return 1;
    }
  if(!isEditable() || !hasSelection()) return onCmdEdit(sender,sel,ptr);
  const FXuint judged=priv->verifications;
  priv->pastingSel=TRUE;
  const long handled=onCmdEdit(sender,sel,ptr);
  priv->pastingSel=FALSE;
  if(priv->verifications==judged) handle(this,FXSEL(SEL_COMMAND,ID_DELETE_SEL),NULL);
  return handled;
  }


// Paste the PRIMARY selection, refusing one that holds a NUL byte
long ModFX_EnterTextField::onCmdPasteMiddle(FXObject* sender,FXSelector sel,void* ptr){
  if(isEditable() && pasteHoldsNul(this,FROM_SELECTION)){
    getApp()->beep();
    return 1;
    }
  return onCmdEdit(sender,sel,ptr);
  }


// Delete the selection, unless a clipboard paste is to replace it
long ModFX_EnterTextField::onCmdDeleteSel(FXObject* sender,FXSelector sel,void* ptr){
  if(priv->pastingSel) return 1;
  return onCmdEdit(sender,sel,ptr);
  }


// Take over the text; a request without a string keeps the text as it is
long ModFX_EnterTextField::onCmdCommit(FXObject*,FXSelector,void* ptr){
  if(ptr) setText(*static_cast<const FXString*>(ptr));
  return 1;
  }


// Pressed a key
long ModFX_EnterTextField::onKeyPress(FXObject* sender,FXSelector sel,void* ptr){
  FXEvent* event=static_cast<FXEvent*>(ptr);
  flags&=~FLAG_TIP;
  if(!isEnabled()) return 0;
  if(target && target->tryHandle(this,FXSEL(SEL_KEYPRESS,message),ptr)) return 1;
  flags&=~FLAG_UPDATE;
  switch(event->code){
    case KEY_Tab:
    case KEY_Return:
    case KEY_KP_Enter:{
      if(!isEditable()){
        if(event->code!=KEY_Tab){
          getApp()->beep();
          return 1;
          }
        priv->passing=TRUE;
        focusNext(event);
        priv->passing=FALSE;
        flags|=FLAG_UPDATE;
        return 1;
        }
      // The key tells the target below; the focus move must not tell it
      // again as the focus loss of a changed text (FXTextField::killFocus)
      FXString text(contents);
      const FXString asked(contents);
      FXWindow* button=NULL;
      flags&=~FLAG_CHANGED;
      const FXbool accepted=handle(this,FXSEL(SEL_COMMAND,ID_COMMIT),&text)!=0;
      priv->settle(accepted,asked);
      if(accepted){
        if(event->code!=KEY_Tab && isLastField(this)) button=defaultButton(this);
        if(!button) focusNext(event);
        }
      else{
        selectAll();
        }
      flags|=FLAG_UPDATE;
      if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,message),(void*)contents.text());
      if(button){
        if(reachable(button))
          pressButton(button,this,event);
        else
          focusNext(event);
        }
      return 1;
      }
    case KEY_Escape:{
      if(isEditable() && isEdited()){
        setText(priv->uneditedText);
        flags|=FLAG_UPDATE;
        flags&=~FLAG_CHANGED;
        if(target) target->tryHandle(this,FXSEL(SEL_CHANGED,message),(void*)contents.text());
        return 1;
        }
      break;
      }
    }
  return FXTextField::onKeyPress(sender,sel,ptr);
  }


// Lost the focus: every focus loss commits, read-only or disabled alike,
// except when Tab passes through a field that is not editable
long ModFX_EnterTextField::onFocusOut(FXObject* sender,FXSelector sel,void* ptr){
  if(!priv->passing){
    FXString text(contents);
    const FXString asked(contents);
    priv->leaving=TRUE;
    priv->repeated=(priv->refused && contents==priv->refusedText);
    priv->settle(handle(this,FXSEL(SEL_COMMAND,ID_COMMIT),&text)!=0,asked);
    priv->repeated=FALSE;
    priv->leaving=FALSE;
    }
  FXTextField::onFocusOut(sender,sel,ptr);
  return 1;
  }


// Give the focus to the next window after this field that can take it:
// each composite up to the shell is asked in turn, and the shell starts
// again at its first window
void ModFX_EnterTextField::focusNext(FXEvent* event){
  FXWindow* shell=getShell();
  for(FXWindow* window=getParent(); window; window=window->getParent()){
    if(window->handle(window,FXSEL(SEL_FOCUS_NEXT,0),event)) return;
    if(window==shell) return;
    }
  }


// Destroy
ModFX_EnterTextField::~ModFX_EnterTextField(){
  delete priv;
  }
