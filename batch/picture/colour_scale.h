#pragma once
// The colours and the scale marks of a field picture.
#include <string>
#include <vector>

namespace varn::batch {

struct Rgb {
  double red;
  double green;
  double blue;
};

// A perceptually even map from dark blue (0) over green to yellow (1);
// t is clamped to [0, 1].
Rgb ScaleColour(double t);

// Round-numbered marks (1, 2 or 5 times a power of ten apart) covering
// [low, high] with about `wanted` of them inside.
std::vector<double> ScaleMarks(double low, double high, int wanted);

// A mark's label with no more digits than the spacing needs, e.g. "0.015",
// "-0.04", "1.5e-05".
std::string MarkLabel(double value, double spacing);

}  // namespace varn::batch
