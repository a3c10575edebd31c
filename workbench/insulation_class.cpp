#include "workbench/insulation_class.h"

namespace varn::workbench {

double ClassLimit(InsulationClass c) {
  switch (c) {
    case InsulationClass::kA: return 105;
    case InsulationClass::kB: return 130;
    case InsulationClass::kF: return 155;
    case InsulationClass::kH: return 180;
  }
  return 105;
}

const char* ClassName(InsulationClass c) {
  switch (c) {
    case InsulationClass::kA: return "A";
    case InsulationClass::kB: return "B";
    case InsulationClass::kF: return "F";
    case InsulationClass::kH: return "H";
  }
  return "A";
}

}  // namespace varn::workbench
