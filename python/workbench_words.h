#pragma once
// The words the workbench functions take for the library's choices, as
// varn-batch's winding columns spell them.
#include "python/element_arguments.h"
#include "workbench/insulation_class.h"
#include "workbench/layout.h"
#include "workbench/material.h"
#include "workbench/wire_size.h"

namespace varn::python {

inline constexpr ChoiceWord<workbench::Material> kMaterialWords[] = {
    {"copper", workbench::Material::kCopper}, {"aluminium", workbench::Material::kAluminium}};

inline constexpr ChoiceWord<workbench::WindingStyle> kStyleWords[] = {
    {"orthocyclic", workbench::WindingStyle::kOrthocyclic},
    {"square", workbench::WindingStyle::kSquare}};

inline constexpr ChoiceWord<workbench::InsulationClass> kClassWords[] = {
    {"A", workbench::InsulationClass::kA}, {"B", workbench::InsulationClass::kB},
    {"F", workbench::InsulationClass::kF}, {"H", workbench::InsulationClass::kH}};

inline constexpr ChoiceWord<workbench::SizeSeries> kSeriesWords[] = {
    {"R40", workbench::SizeSeries::kMetricR40}, {"R20", workbench::SizeSeries::kMetricR20},
    {"AWG", workbench::SizeSeries::kAwg},
    // As varn-batch solve writes them.
    {"r40", workbench::SizeSeries::kMetricR40}, {"r20", workbench::SizeSeries::kMetricR20},
    {"awg", workbench::SizeSeries::kAwg}};

}  // namespace varn::python
