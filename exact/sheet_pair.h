#pragma once
// Mutual inductance of two coaxial, aligned cylindrical current sheets of the
// same height: the kernel of the exact self-inductance.
#include <span>

namespace varn::exact {

// H^2 times the mutual inductance (so H m^2) of two single-turn sheets of
// height H and radii a and a - d, each carrying its turn's current spread
// evenly over its height: Neumann's kernel integrated over both heights and
// not divided by them, as the self-inductance's integral over the cross-section
// takes it. Closed form in three cel integrals, from Neumann's formula with
// the azimuth and both heights integrated analytically. The radial gap d is passed
// itself, never as a difference of radii, so that the logarithmic behaviour
// as d -> 0 is evaluated without cancellation.
// Preconditions: a >= d > 0 and H > 0; an inner sheet of radius 0 gives 0.
double SheetPairMutual(double a, double d, double H);

// SheetPairMutual(outer[i], d, H) into mutual[i] for each i, bit for bit, the
// elliptic integrals of several pairs computed in one interleaved pass (the
// quadrature's nodes of one gap). Precondition: mutual.size() == outer.size().
void SheetPairMutuals(std::span<const double> outer, double d, double H, std::span<double> mutual);

}  // namespace varn::exact
