#pragma once
// Mutual inductance of two coaxial, aligned cylindrical current sheets of the
// same height: the kernel of the exact self-inductance.

namespace varn::exact {

// Mutual inductance (H) of two single-turn sheets of height H and radii a and
// a - d, each carrying its turn's current spread evenly over its height.
// Closed form in three cel integrals, from Neumann's formula with the azimuth
// and both heights integrated analytically. The radial gap d is passed
// itself, never as a difference of radii, so that the logarithmic behaviour
// as d -> 0 is evaluated without cancellation.
// Preconditions: a >= d > 0 and H > 0; an inner sheet of radius 0 gives 0.
double SheetPairMutual(double a, double d, double H);

}  // namespace varn::exact
