#pragma once
// Reading one number of an entry screen, as a read statement does.
#include "arith/real.h"
#include "console/console.h"
#include "entry/line_input.h"

namespace varn {

// Reads the next number into `field`. Text that is not a number stops the
// program with error 106; a number beyond the 32-bit range, with 205. While
// an input/output error is pending it reads nothing and stops with that one.
void ReadNumber(Console& console, LineInput& line, Real32& field);

}  // namespace varn
