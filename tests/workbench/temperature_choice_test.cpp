#include "workbench/temperature_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace varn::testing {
namespace {

using namespace varn::workbench;

TEST(ChooseTemperature, RthChoosesTheThermalModelAndTheRestFillTheirDefaults) {
  struct Case {
    TemperatureInputs in;
    WireTemperature::Kind kind;
    double fixed, Rth, ambient, duty;
  };
  const Case cases[] = {
      {{}, WireTemperature::Kind::kFixed, 20, 0, 20, 1},
      {{80.0, {}, {}, {}}, WireTemperature::Kind::kFixed, 80, 0, 20, 1},
      {{{}, 12.0, {}, {}}, WireTemperature::Kind::kThermal, 20, 12, 20, 1},
      {{{}, 12.0, 40.0, 0.25}, WireTemperature::Kind::kThermal, 20, 12, 40, 0.25},
      // A zero is a value given, not an absent one.
      {{{}, 0.0, 0.0, {}}, WireTemperature::Kind::kThermal, 20, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const TemperatureChoice choice = ChooseTemperature(c.in);
    EXPECT_EQ(choice.conflict, "");
    EXPECT_EQ(choice.temperature.kind, c.kind);
    if (c.kind == WireTemperature::Kind::kFixed) {
      EXPECT_EQ(choice.temperature.fixed, c.fixed);
    } else {
      EXPECT_EQ(choice.temperature.thermal.Rth, c.Rth);
      EXPECT_EQ(choice.temperature.thermal.ambient, c.ambient);
      EXPECT_EQ(choice.temperature.thermal.duty, c.duty);
    }
  }
}

TEST(ChooseTemperature, InputsOfBothWaysContradictEachOther) {
  const std::string both = "T and Rth both set the temperature: give one of them";
  const std::string orphan = "Ta and duty belong to the thermal model: they need Rth";
  EXPECT_EQ(ChooseTemperature({80.0, 5.0, {}, {}}).conflict, both);
  EXPECT_EQ(ChooseTemperature({80.0, 5.0, 25.0, {}}).conflict, both);
  EXPECT_EQ(ChooseTemperature({{}, {}, 25.0, {}}).conflict, orphan);
  EXPECT_EQ(ChooseTemperature({80.0, {}, {}, 0.5}).conflict, orphan);
}

}  // namespace
}  // namespace varn::testing
