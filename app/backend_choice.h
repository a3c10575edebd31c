#pragma once
// Which console backend this run uses: the terminal one when standard input
// and standard output are both terminals, the headless one otherwise.
#include <memory>

#include "console/backend.h"

namespace varn {

std::unique_ptr<Backend> ChooseBackend();

}  // namespace varn
