#pragma once
// The lines the batch writes: CSV with a header, or one JSON object a line.
//
// Every number is the text the report shows for it, FormatReal(value, 23, -1):
// the nine inputs as stored and the nine results. In CSV the text stands as
// it is, 23 characters with the sign position (a blank for a value that is
// not negative); in JSON it is a number without that blank. A value that was
// not stored or not computed is an empty cell, or null.
#include <string>

#include "batch/sweep/design_result.h"

namespace varn::batch {

enum class OutputFormat { kCsv, kJsonLines };

// "R1,R2,H,D,LAMBDA,Freq,Ed,x,z,N,R,L,ZL,Id,P,B0d,Bxd,Bzd,regime,status" and
// a line end for CSV; nothing for JSON lines.
std::string BatchHeader(OutputFormat format);

// One line, with its line end.
std::string BatchLine(const DesignResult& result, OutputFormat format);

}  // namespace varn::batch
