#pragma once
// Thermal classes of electrical insulation, IEC 60085: the temperature in C
// that names each class is the highest the insulation is rated for.
namespace varn::workbench {

enum class InsulationClass { kA, kB, kF, kH };

// 105 (A), 130 (B), 155 (F), 180 (H), C.
double ClassLimit(InsulationClass insulation_class);

// "A", "B", "F", "H".
const char* ClassName(InsulationClass insulation_class);

}  // namespace varn::workbench
