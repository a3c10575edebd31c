#pragma once
// The words the wound coil's columns and the solve command use for the
// workbench's choices, as the input columns spell them.
#include <string_view>

#include "workbench/layout.h"
#include "workbench/material.h"

namespace varn::batch {

// "copper", "aluminium".
std::string_view MaterialWord(workbench::Material material);
// "square", "orthocyclic".
std::string_view StyleWord(workbench::WindingStyle style);

// N_note: the whole turn count differs from the legacy fractional one by
// more than one layer's turns, so the LAMBDA does not describe the winding.
inline constexpr std::string_view kMoreThanALayerNote = "more-than-a-layer";

}  // namespace varn::batch
