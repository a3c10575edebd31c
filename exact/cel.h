#pragma once
// Bulirsch's general complete elliptic integral
//   cel(kc, p, a, b) = integral over [0, pi/2] of
//       (a cos^2 t + b sin^2 t) / ((cos^2 t + p sin^2 t) sqrt(cos^2 t + kc^2 sin^2 t)) dt.
// Every elliptic combination of the loop, sheet and sheet-pair kernels is one
// cel, so none of them is a difference of nearly equal K and E values. It is
// written here rather than taken from Boost.Math because Boost has no cel, and
// its Carlson R_J, the other way to reach p != 1, costs about 1 us a call,
// fifty times this iteration; the tests check it against Boost's Carlson forms.
//
// Reference: R. Bulirsch, "Numerical calculation of elliptic integrals and
// elliptic functions III", Numerische Mathematik 13 (1969) 305-315.

namespace varn::exact {

// Preconditions: kc != 0 (the integral diverges there), p >= 0, all finite.
// (p < 0 gives Cauchy's principal value.) The sign of kc does not matter.
// Relative error about 1e-15.
double Cel(double kc, double p, double a, double b);

// Two integrals of the same modulus, cel(kc, p1, a1, b1) and cel(kc, p2, a2,
// b2), in one pass: the modulus half of the iteration is shared, and each
// value is bit for bit what Cel gives. Same preconditions.
struct CelPair {
  double first, second;
};
CelPair Cel2(double kc, double p1, double a1, double b1, double p2, double a2, double b2);

}  // namespace varn::exact
