#pragma once
// Flux density of an ideal solenoid sheet: a cylinder of radius a and height
// H, centred on the origin, carrying an azimuthal surface current of 1 A/m.
// The exact field of the thick winding is the integral of this over the
// winding's radius, times the current density.

namespace varn::exact {

struct SheetField {
  double Br;  // T per A/m of surface current, radial
  double Bz;  // axial
};

// Field at radius r >= 0 and height z of the sheet of radius a > 0; gap is
// a - r, passed itself so that near the sheet it carries its full precision.
// In cel form (after Derby and Olbert, Am. J. Phys. 78 (2010) 229), which
// stays accurate near the axis and far away. Bz jumps by mu0 across the sheet;
// Br is logarithmically infinite on its two rims (gap 0, z = +-H/2), which
// callers must not ask for.
SheetField SheetFieldAt(double a, double gap, double r, double z, double H);

}  // namespace varn::exact
