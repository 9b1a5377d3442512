// SPDX-License-Identifier: MIT
// Every public header of Mensuro in a consumer built with every warning the
// compilers have and -Werror (scripts/check-examples): the headers must give
// none. FOX's own headers come in as system headers, so only Mensuro's are
// judged.
#include <fx.h>

#include <mensuro/units/units.h>
#include <mensuro/widgets/Export.h>
#include <mensuro/widgets/ModFX_EnterTextField.h>
#include <mensuro/widgets/ParameterForm.h>
#include <mensuro/widgets/ParameterModel.h>
#include <mensuro/widgets/ParameterWidget.h>
#include <mensuro/widgets/UnitList.h>
#include <mensuro/widgets/UnitSchemaSwitch.h>
#include <mensuro/widgets/UnitWidget.h>

// A row that also counts its commits: a subclass as a program writes one.
class CountingRow : public ParameterWidget {
public:
  CountingRow(FX::FXComposite* p, const UnitSpec& unit)
      : ParameterWidget(unit.prefix, unit.unit, "Counted", p) {}
  long onCmdCommit(FX::FXObject* sender, FX::FXSelector sel, void* ptr) override;
  int commits = 0;
};

long CountingRow::onCmdCommit(FX::FXObject* sender, FX::FXSelector sel, void* ptr) {
  ++commits;
  return ParameterWidget::onCmdCommit(sender, sel, ptr);
}

int main(int argc, char* argv[]) {
  if (argc > 1) {
    FX::FXApp app("Strict", "Mensuro");
    app.init(argc, argv);
    FX::FXMainWindow* window = new FX::FXMainWindow(&app, "Strict");
    const UnitSpec mm = {prefixBySymbol("m"), unitBySymbol("m")};
    CountingRow* row = new CountingRow(window, mm);
    const ParameterFormRow rows[] = {
      {"gap", "Gap", "mm", UNIT_KIND_SIZE, 2.5, 0.0, 10.0, ParameterWidget::RANGE_NEAREST, 0.5, 2, 0, 0, nullptr},
    };
    ParameterForm* form = new ParameterForm(window, rows, 1);
    form->setValueSI("gap", 0.003);
    app.create();
    return row->commits;
  }
  int32_t status = UNITS_OK;
  const double inches = convertUnits(25.4, prefixBySymbol("m"), unitBySymbol("m"), 0, unitBySymbol("in"), &status);
  return inches == 1.0 && status == UNITS_OK && defaultUnitSpec == UnitSpec{0, 0} ? 0 : 1;
}
