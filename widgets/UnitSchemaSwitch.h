/********************************************************************************
*                                                                               *
*                    U n i t   S c h e m a   S w i t c h                        *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* UnitSchemaSwitch puts every row of a form into one unit system at a time.    *
********************************************************************************/
#ifndef MENSURO_WIDGETS_UNITSCHEMASWITCH_H
#define MENSURO_WIDGETS_UNITSCHEMASWITCH_H

#include "ParameterWidget.h"

/**
* Switches the parameter rows attached to it between unit systems
* (UnitSchema: SI, US customary, or a program's own copy of one).
*
*   UnitSchemaSwitch* units=new UnitSchemaSwitch(this,ID_UNITS);
*   units->attach(width,UNIT_KIND_SIZE);
*   units->attach(flow);
*   units->setSchema(builtinUnitSchema(UNIT_SCHEMA_US_CUSTOMARY));
*
* setSchema() gives each attached row the unit of the schema's rule for the
* row (findRowRule: the rule of the row's kind and dimension; for a row
* attached as any row, the kind its unit tells: N*m and lbf*ft are torques,
* never shown as energy, kWh and MWh a year's energy and h and d durations,
* which keep their unit; else the rule for any row of that dimension). What
* the row becomes is planUnitRow's arithmetic. A row keeps its unit where no
* rule covers it, and where it offers units (setOfferedUnits) that include
* neither the rule's unit nor the same unit by another name (kph for km/h,
* which it then takes). A row's value converts with its unit; its step
* follows: the rule's step where the rule gives one, else the row's step
* converted into the new unit and taken to the nearest value of the 1-2-5
* series (followStep: a step of 10 mm becomes 0.5 in). A row that shows
* fixed decimals (setDecimals) takes the rule's decimals where the rule
* gives them, else those that show its new step whole (stepDecimals: 1 for
* 0.5 in; a row without a step takes the resolution its decimals showed,
* 0.1 Pa, to the 1-2-5 series in the new unit, 0.0005 inH2O: 4); a row of
* significant digits shows a converted value to the digits it showed
* before (at least four, at most its own precision): 0.045 m is 0.1476 ft,
* not 0.147637795275591. A value never ends outside the row's limits.
*
* Round trips are exact. For each row the switch remembers the value and
* unit it had when its value was last written (by the program or the user:
* its origin), and, for each unit system the row has been in, the unit,
* step and decimals it had there. A row converts from its origin, and a
* switch into the origin's unit gives the origin's value back bit for bit:
* 60 kPa shown as psi and then as kPa again is 60 kPa, not
* 59.999999999999993. A system the row comes back to gives it the unit,
* step and decimals it had there, bit for bit, whatever the program wrote
* in between: a result a program recomputes on every SEL_REPLACED keeps
* its decimals trip after trip (123.4 mm, 4.858 in, 123.4 mm). A value the
* user or the program writes starts a new origin; a unit, step or decimals
* set in a system are that system's from then on (a unit the user picks
* in US customary units converts on the next switch and comes back with
* US customary units). The books of a system hold while its rule for the
* row stays as it was.
*
* A switch of many rows paints what it changed as it goes, every few hundred
* rows: the toolkit's list of pending repaints, which each update of a row
* walks, stays short, so a switch costs the same per row at any size.
*
* Commands: ID_SCHEMA_SI and ID_SCHEMA_US switch to the first two built-in
* schemas,
* ID_SCHEMA_SET sent by a window (an FXMenuRadio built with the schema as
* its user data) to that window's user data, and sent from code (a NULL or
* non-window sender) to the schema its data points to; a window without
* user data switches nothing. Each switches with notify TRUE. Their SEL_UPDATE
* handlers check the sender (ID_CHECK) when its schema is the current one
* and uncheck it otherwise, so a FXMenuRadio shows the current system:
*
*   new FXMenuRadio(menu,"&SI",units,UnitSchemaSwitch::ID_SCHEMA_SI);
*   FXMenuRadio* own=new FXMenuRadio(menu,"&Workshop",units,UnitSchemaSwitch::ID_SCHEMA_SET);
*   own->setUserData((void*)&workshop);
*
* A radio for every built-in schema, as many as the library has:
*
*   for(FXint id=1; id<=builtinUnitSchemaCount(); id++){
*     FXMenuRadio* radio=new FXMenuRadio(menu,builtinUnitSchema(id)->name,units,UnitSchemaSwitch::ID_SCHEMA_SET);
*     radio->setUserData((void*)builtinUnitSchema(id));
*     }
*
* Messages to the target: FXSEL(SEL_COMMAND,message) with the schema (const
* UnitSchema*) after each setSchema(), once, after every row has changed.
*
* The unit field of each attached row lists the units the built-in
* systems' rules and the current schema's give the row, and the unit fields
* of the attached rows share one width (UnitWidget::setUnitRules and
* UnitWidget::setWidthGroup, which the switch calls on attach(), detach()
* and setSchema()).
*
* Lifetimes: a row knows the switch it is attached to
* (ParameterWidget::getSchemaSwitch; the switch sets it on attach() and
* clears it on detach()), and a row that is destroyed while attached
* detaches itself first, so the switch never reaches it again, whatever the
* program did with the row in between. A destroyed switch leaves its rows
* as they are, in their current units, attached to nothing.
*/
class MENSURO_WIDGETS_API UnitSchemaSwitch : public FX::FXObject {
  FXDECLARE(UnitSchemaSwitch)
public:
  /// @cond IMPLEMENTATION
  struct Rows;                      ///< The attached rows and what the switch remembers of each (internal)
  /// @endcond
protected:
  /// @cond IMPLEMENTATION
  FX::FXObject     *target;         ///< Target told after each switch
  FX::FXSelector    message;        ///< Message identifier sent to the target
  const UnitSchema *schema;         ///< Schema last set; NULL before the first
  Rows             *rows;           ///< The attached rows; owned
  /// @endcond
private:
  UnitSchemaSwitch(const UnitSchemaSwitch&);
  UnitSchemaSwitch &operator=(const UnitSchemaSwitch&);
public:
  enum {
    ID_SCHEMA_SI=1,     ///< Switch to the built-in SI schema
    ID_SCHEMA_US,       ///< Switch to the built-in US customary schema
    ID_SCHEMA_SET,      ///< Switch to the schema in the sending window's user data, or from code in the data
    ID_LAST
    };
public:

  /// @name Message handlers
  /// Called by the toolkit through the class's message map; a subclass may override the virtual ones.
  /// @{

  /// Switch to the built-in schema ID_SCHEMA_SI or ID_SCHEMA_US names
  virtual long onCmdSchemaBuiltin(FX::FXObject*,FX::FXSelector,void*);

  /// Check the sender when the built-in schema it names is the current one
  virtual long onUpdSchemaBuiltin(FX::FXObject*,FX::FXSelector,void*);

  /// Switch to the schema in the sending window's user data, or, sent from code, in the data
  virtual long onCmdSchemaSet(FX::FXObject*,FX::FXSelector,void*);

  /// Check the sender when its user data is the current schema
  virtual long onUpdSchemaSet(FX::FXObject*,FX::FXSelector,void*);

  /// @}

public:

  /// Construct a switch with no rows and no schema yet, telling tgt with sel after each switch
  UnitSchemaSwitch(FX::FXObject* tgt=nullptr,FX::FXSelector sel=0);

  /**
  * Attach a row of the given kind (UNIT_KIND_ANY, a predefined kind or one
  * of the program's own from UNIT_KIND_USER on); the row keeps its unit
  * until the next setSchema(). FALSE for NULL, a negative kind, and a row
  * attached already, to this switch or another (getSchemaSwitch).
  */
  FX::FXbool attach(ParameterWidget* row,FX::FXint kind=0);

  /// Detach a row: it keeps its unit and value, and the switch forgets it; a row not attached changes nothing. A row's destructor calls it
  void detach(ParameterWidget* row);

  /// Return TRUE when the row is attached to this switch
  FX::FXbool isAttached(const ParameterWidget* row) const;

  /// Return the number of rows attached
  FX::FXint getNumRows() const;

  /// Return the kind a row was attached with, or -1 for a row not attached
  FX::FXint getKind(const ParameterWidget* row) const;

  /**
  * Put every attached row into the schema's units (see the class); with
  * notify, each row whose value or unit changed sends its target its
  * SEL_REPLACED, as a typed change would. Then the switch's target gets
  * one SEL_COMMAND with the schema. FALSE, with nothing changed, for NULL.
  * The schema must outlive the switch or the next setSchema().
  */
  FX::FXbool setSchema(const UnitSchema* schema,FX::FXbool notify=FALSE);

  /// Return the schema last set, or NULL
  const UnitSchema* getSchema() const { return schema; }

  /// FXObject's save and load of a stream, beside the registry's below
  using FX::FXObject::save;
  using FX::FXObject::load;

  /// Save the current schema's name in the registry under section (key "unitSystem"); nothing without a schema
  void save(FX::FXRegistry& reg,const FX::FXchar* section) const;

  /**
  * Switch to the built-in schema (builtinUnitSchema, 1 to
  * builtinUnitSchemaCount()) whose name the registry holds under section,
  * as save() wrote it; without notifying the rows (the target still gets
  * its SEL_COMMAND). FALSE, with the current schema kept, when there is no
  * entry or no built-in schema of that name.
  */
  FX::FXbool load(FX::FXRegistry& reg,const FX::FXchar* section);

  /**
  * Switch to the schema among the count schemas of known whose name the
  * registry holds under section, as load(reg,section) does with the
  * built-in ones: only the schemas a program offers are taken (a built-in
  * one among them where it is in known), so its menu's radios show the
  * system in use. FALSE, with the current schema kept, for a name not in
  * known. A NULL known stands for the built-in schemas.
  */
  FX::FXbool load(FX::FXRegistry& reg,const FX::FXchar* section,const UnitSchema* const* known,FX::FXint count);

  /// Set the target told after each switch
  void setTarget(FX::FXObject* tgt){ target=tgt; }

  /// Return the target
  FX::FXObject* getTarget() const { return target; }

  /// Set the message identifier sent to the target
  void setSelector(FX::FXSelector sel){ message=sel; }

  /// Return the message identifier
  FX::FXSelector getSelector() const { return message; }

  /// Destructor; the rows stay as they are and are detached
  ~UnitSchemaSwitch() override;
  };

#endif
