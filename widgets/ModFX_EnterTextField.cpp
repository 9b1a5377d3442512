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
    it: focusNext() walks the same way FXComposite::onFocusNext does, each
    following shown sibling asked SEL_FOCUS_SELF (a window that can take
    the focus takes it; a label or a disabled field answers 0), then
    SEL_FOCUS_NEXT (a composite searches its own children), climbing to
    the parent when a composite has none left.  It stops at the shell
    instead of starting again at its first window: a field after which no
    window can take the focus loses it, and so do the composites above it,
    so that the next Tab begins at the shell's first window.  A window that got the focus
    merely because it came next, whatever kind it was, kept keys nobody
    saw: a caption label shows no focus and drops what is typed there.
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
  - Characters are counted in UTF-8: every byte that is not a continuation
    byte (10xxxxxx) starts one, and the text is only ever cut before one.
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


namespace {

// Byte offset at which a UTF-8 text of the given bytes passes limit
// characters, or -1 when it has no more than limit characters
FXint boundOffset(const FXchar* text,FXint bytes,FXint limit){
  if(bytes<=limit) return -1;
  FXint characters=0;
  for(FXint i=0; i<bytes; i++){
    if((static_cast<FXuchar>(text[i])&0xC0)!=0x80 && ++characters>limit) return i;
    }
  return -1;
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


// Let go of the focus along with the chain of windows above the field that
// held it, up to the shell: the shell's next Tab then starts again at its
// first window, where otherwise it would start inside the field's own
// composite and keep the keyboard within the last row
void dropFocus(FXWindow* window){
  FXWindow* shell=window->getShell();
  while(window->getParent() && window->getParent()!=shell) window=window->getParent();
  window->killFocus();
  }

}


// Construct; every argument goes unchanged to FXTextField
ModFX_EnterTextField::ModFX_EnterTextField(FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  FXTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb),edited(FALSE),pastingSel(FALSE),verifications(0),leaving(FALSE),passing(FALSE){
  }


// Change the text, cut to the bound; the field shows a text set by program
void ModFX_EnterTextField::setText(const FXString& text,FXbool notify){
  const FXint cut=boundOffset(text.text(),text.length(),MAX_TEXT_LENGTH);
  edited=FALSE;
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
  return edited && contents==editedText;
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


// Judge a tentative text; non-zero refuses it
long ModFX_EnterTextField::onVerify(FXObject*,FXSelector,void* ptr){
  const FXchar* tentative=static_cast<const FXchar*>(ptr);
  verifications++;
  if(!tentative) return 0;
  if(boundOffset(tentative,static_cast<FXint>(strlen(tentative)),MAX_TEXT_LENGTH)>=0) return 1;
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
  if(contents!=(beginning ? before : editedText)){
    if(beginning){
      uneditedText=before;
      edited=TRUE;
      }
    editedText=contents;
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
  const FXuint judged=verifications;
  pastingSel=TRUE;
  const long handled=onCmdEdit(sender,sel,ptr);
  pastingSel=FALSE;
  if(verifications==judged) handle(this,FXSEL(SEL_COMMAND,ID_DELETE_SEL),NULL);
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
  if(pastingSel) return 1;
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
        passing=TRUE;
        focusNext(event);
        passing=FALSE;
        flags|=FLAG_UPDATE;
        return 1;
        }
      // The key tells the target below; the focus move must not tell it
      // again as the focus loss of a changed text (FXTextField::killFocus)
      FXString text(contents);
      flags&=~FLAG_CHANGED;
      if(handle(this,FXSEL(SEL_COMMAND,ID_COMMIT),&text)){
        edited=FALSE;
        focusNext(event);
        }
      else{
        selectAll();
        }
      flags|=FLAG_UPDATE;
      if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,message),(void*)contents.text());
      return 1;
      }
    case KEY_Escape:{
      if(isEditable() && isEdited()){
        setText(uneditedText);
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
  if(!passing){
    FXString text(contents);
    leaving=TRUE;
    if(handle(this,FXSEL(SEL_COMMAND,ID_COMMIT),&text)) edited=FALSE;
    leaving=FALSE;
    }
  FXTextField::onFocusOut(sender,sel,ptr);
  return 1;
  }


// Give the focus to the next window after this field that can take it, as
// FOX's Tab traversal chooses it, without starting again at the shell's
// first window; where none takes it, let go of the focus
void ModFX_EnterTextField::focusNext(FXEvent* event){
  FXWindow* shell=getShell();
  for(FXWindow* child=this; child!=shell && child->getParent(); child=child->getParent()){
    FXWindow* parent=child->getParent();
    for(FXWindow* next=child->getNext(); next; next=next->getNext()){
      if(!next->shown()) continue;
      if(next->handle(parent,FXSEL(SEL_FOCUS_SELF,0),event)) return;
      if(next->handle(parent,FXSEL(SEL_FOCUS_NEXT,0),event)) return;
      }
    }
  dropFocus(this);
  }


// Destroy
ModFX_EnterTextField::~ModFX_EnterTextField(){
  }
