/********************************************************************************
*                                                                               *
*                          P a r a m e t e r   F o r m                          *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* ParameterForm builds a whole form of parameter rows from a table: caption,   *
* value and unit columns, a unit system switch and a View menu of its systems.  *
********************************************************************************/
#ifndef MENSURO_WIDGETS_PARAMETERFORM_H
#define MENSURO_WIDGETS_PARAMETERFORM_H

#include "ParameterWidget.h"

class UnitSchemaSwitch;

/**
* One row of a ParameterForm, as a program writes its form in a table, a row
* a line, every field written (compilers warn of fields left out). The
* zeros (and NULL) give a row without limits, step or offered units, shown
* with the row's default digits (decimals 0 is fixed decimals: write -1
* for significant digits), editable and not integer, attached to the
* form's switch with UNIT_KIND_ANY.
*/
struct ParameterFormRow {
  const FX::FXchar* key;        ///< The row's name, unique in the form: getValueSI, row, the target's messages, save and load
  const FX::FXchar* caption;    ///< The caption's text; NULL for an empty caption
  const FX::FXchar* unit;       ///< The row's unit as parseCompound reads it ("m^3/h", "mm", "degC"); NULL or "" for the pure number
  FX::FXint         kind;       ///< The kind the row is attached to the form's switch with (UNIT_KIND_ANY, UNIT_KIND_SIZE, ...); -1 for a row no switch changes
  FX::FXdouble      value;      ///< The value the row opens with, in unit
  FX::FXdouble      lo;         ///< Low limit in unit; no limits where lo and hi are equal
  FX::FXdouble      hi;         ///< High limit in unit
  FX::FXuint        rangeMode;  ///< ParameterWidget::RANGE_REFUSE or ParameterWidget::RANGE_NEAREST
  FX::FXdouble      step;       ///< Step of the Up and Down keys in unit; 0 for none
  FX::FXint         decimals;   ///< Fixed decimals, 0 to 17; -1 (or any negative) for significant digits
  FX::FXint         precision;  ///< Significant digits, 1 to 17, where decimals is negative; 0 for the row's default
  FX::FXuint        flags;      ///< ParameterForm::ROW_READONLY (a result row), ParameterForm::ROW_INTEGER (whole numbers, on a row of the pure number)
  const FX::FXchar* offered;    ///< The units the row offers, unit texts separated by commas ("mm, in"); NULL for the list's own
  };


/**
* A form of parameter rows built from a table of ParameterFormRow: an
* FXMatrix of three columns, the value, the unit and the caption of each
* row (the caption first with PARAMETER_FORM_CAPTION_BEFORE, for forms with
* their labels on the left), one line a row, in table order.
*
*   const ParameterFormRow rows[]={
*     // key       caption      unit     kind            value lo  hi    mode step dec prec flags                        offered
*     {"flow",     "Air flow",  "m^3/h", UNIT_KIND_ANY,  1800, 1,  1e6,  0,   100, 0,  0,   0,                           NULL},
*     {"width",    "Width",     "mm",    UNIT_KIND_SIZE, 300,  50, 3000, 0,   10,  0,  0,   0,                           "mm, in"},
*     {"velocity", "Velocity",  "m/s",   UNIT_KIND_ANY,  0,    0,  0,    0,   0,   2,  0,   ParameterForm::ROW_READONLY, NULL},
*     };
*   ParameterForm* form=new ParameterForm(frame,rows,ARRAYNUMBER(rows),NULL,0,this,ID_FORM);
*   new FXMenuTitle(menubar,"&View",NULL,form->getViewMenu());
*
* Each row is a ParameterWidget (see there for what a person can do in it)
* of the form's columns, built with the row's unit (a unit text that does
* not read gives a row of the pure number), limits and range mode, step,
* decimals or significant digits, read-only state (a result row), integer
* state and offered units, and the value it opens with; row(key) answers
* it, getValueSI(key) and setValueSI(key,v) read and set it in the coherent
* SI unit of its dimension. The rows' unit fields share one width, the
* widest any of them needs (see UnitWidget), and a row of the pure number
* keeps its cell in the unit column empty (its unit field hidden), so that
* every column lines up.
*
* Unit systems: the form owns a UnitSchemaSwitch (getSchemaSwitch) that
* every row of a kind of 0 or more is attached to, and a View menu pane
* (getViewMenu) with one radio a unit system it is given (the built-in SI
* and US customary systems when it is given none), named as the system,
* which switches the form and shows the system in use. The form starts in
* its rows' own units, with no system chosen (getSchema is NULL), until
* setSchema, load or the menu chooses one.
*
* Messages to the target: FXSEL(SEL_REPLACED,message) with the row's key
* (const FXchar*) each time a row's value or unit really changes (as
* ParameterWidget tells it: a commit, a step, a unit chosen, setValueSI with
* notify, a switch), once a change; after each switch of unit system,
* FXSEL(SEL_COMMAND,message) with the system (const UnitSchema*), once,
* after every row has changed and been told.
*
* Settings: save() writes the system's name under section (as the switch
* writes it) and, on request, the value of every row that is not read-only,
* in SI, with every digit, under the key of the row in the section named
* section with ".values" appended. load() reads them back: the system only
* where it is one of the form's, the values where they read as finite
* numbers (each row taking its value as setValueSI with notify does).
*
* Ownership: the rows are ordinary children of the form, deleted with it;
* the form deletes its menu pane and its switch (the rows are detached
* first and keep their units).
*/
class MENSURO_WIDGETS_API ParameterForm : public FX::FXMatrix {
  FXDECLARE(ParameterForm)
private:
  struct Private;
  Private *d;                   // the rows, their keys, the switch and the menu; see ParameterForm.cpp
protected:
  /// @cond IMPLEMENTATION
  ParameterForm();
  /// @endcond
private:
  ParameterForm(const ParameterForm&);
  ParameterForm &operator=(const ParameterForm&);
  void build(const ParameterFormRow& description,FX::FXint ncols);
public:
  enum {
    ID_ROW=FX::FXMatrix::ID_LAST,       ///< A row tells the form of a change
    ID_SCHEMA,                          ///< The form's switch tells the form of a switch
    ID_LAST
    };
  /// Options of a form, among the bits FXMatrix leaves free
  enum {
    PARAMETER_FORM_CAPTION_BEFORE=0x00040000    ///< The captions stand before the values, for label-left forms
    };
  /// Flags of a row (ParameterFormRow::flags)
  enum {
    ROW_READONLY=1,     ///< A result row: its value field is not editable
    ROW_INTEGER=2       ///< Whole numbers only (a row of the pure number)
    };
public:

  /// @name Message handlers
  /// Called by the toolkit through the class's message map; a subclass may override the virtual ones.
  /// @{

  /// A row's value or unit changed: tell the target with the row's key
  virtual long onRowChanged(FX::FXObject*,FX::FXSelector,void*);

  /// The switch put the rows into a unit system: tell the target
  virtual long onCmdSchema(FX::FXObject*,FX::FXSelector,void*);

  /// @}

public:

  /**
  * Build the form under p from count rows, with the unit systems schemas
  * (schemaCount of them; NULL or 0 for the built-in SI and US customary
  * ones, which must outlive the form), telling tgt with sel; ncols is the
  * width of the value fields in columns. The remaining arguments are
  * FXMatrix's.
  */
  ParameterForm(FX::FXComposite* p,const ParameterFormRow* rows,FX::FXint count,const UnitSchema* const* schemas=nullptr,FX::FXint schemaCount=0,FX::FXObject* tgt=nullptr,FX::FXSelector sel=0,FX::FXuint opts=0,FX::FXint ncols=14,FX::FXint x=0,FX::FXint y=0,FX::FXint w=0,FX::FXint h=0,FX::FXint pl=FX::DEFAULT_SPACING,FX::FXint pr=FX::DEFAULT_SPACING,FX::FXint pt=FX::DEFAULT_SPACING,FX::FXint pb=FX::DEFAULT_SPACING,FX::FXint hs=FX::DEFAULT_SPACING,FX::FXint vs=FX::DEFAULT_SPACING);

  /// Return the row of the key, or NULL
  ParameterWidget* row(const FX::FXchar* key) const;

  /// Return the number of rows
  FX::FXint getNumRows() const;

  /// Return row index in table order, or NULL outside 0 to getNumRows() - 1
  ParameterWidget* getRowAt(FX::FXint index) const;

  /// Return the key of row index, or NULL outside 0 to getNumRows() - 1
  const FX::FXchar* getRowKey(FX::FXint index) const;

  /// Return the value of the row of the key in the coherent SI unit of its dimension; 0.0 for no such row
  FX::FXdouble getValueSI(const FX::FXchar* key) const;

  /// Set the value of the row of the key, given in the coherent SI unit of its dimension (see ParameterWidget::setValueSI); FALSE for no such row
  FX::FXbool setValueSI(const FX::FXchar* key,FX::FXdouble v,FX::FXbool notify=FALSE);

  /// Put the rows into a unit system, as the switch does (see UnitSchemaSwitch::setSchema); FALSE for NULL
  FX::FXbool setSchema(const UnitSchema* schema,FX::FXbool notify=FALSE);

  /// Return the unit system last chosen, or NULL
  const UnitSchema* getSchema() const;

  /// Return the number of unit systems the form offers
  FX::FXint getNumSchemas() const;

  /// Return unit system index of those the form offers, or NULL
  const UnitSchema* getSchemaAt(FX::FXint index) const;

  /// Return the form's switch (declared in UnitSchemaSwitch.h)
  UnitSchemaSwitch* getSchemaSwitch() const;

  /// Return the View menu pane: one radio a unit system, owned by the form
  FX::FXMenuPane* getViewMenu() const;

  /// FXObject's save and load of a stream, beside the registry's below
  using FX::FXMatrix::save;
  using FX::FXMatrix::load;

  /// Save the unit system under section and, with values, the values of the rows that are not read-only
  void save(FX::FXRegistry& reg,const FX::FXchar* section,FX::FXbool values=FALSE) const;

  /**
  * Load what save() wrote: the unit system, where the registry names one of
  * the form's (the rows are not notified; the target gets its SEL_COMMAND),
  * and with values every value that reads as a finite number, each told to
  * the target. Returns TRUE when the unit system was loaded; FALSE, with the
  * current system kept, when the registry names none or one the form does
  * not offer.
  */
  FX::FXbool load(FX::FXRegistry& reg,const FX::FXchar* section,FX::FXbool values=FALSE);

  /// Create the form and its menu pane
  void create() override;

  /// Destructor; deletes the menu pane and the switch, then the rows go with the form
  ~ParameterForm() override;
  };

#endif
