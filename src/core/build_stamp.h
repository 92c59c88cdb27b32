#pragma once

#include <string>

namespace mirolt::core {

// Names the build that runs (its executable's size and modification time, and the Qt it runs
// on), for keys of things another build might make differently. Empty where the running
// executable cannot be found.
std::string BuildStamp();

}  // namespace mirolt::core
