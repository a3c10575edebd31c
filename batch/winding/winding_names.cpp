#include "batch/winding/winding_names.h"

namespace varn::batch {

std::string_view MaterialWord(workbench::Material material) {
  return material == workbench::Material::kAluminium ? "aluminium" : "copper";
}

std::string_view StyleWord(workbench::WindingStyle style) {
  return style == workbench::WindingStyle::kSquare ? "square" : "orthocyclic";
}

}  // namespace varn::batch
