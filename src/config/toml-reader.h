#pragma once

#include "config/configuration.h"

#include <string_view>

namespace mirolt::config {

// Decodes a TOML document into the persisted fields of `config`. Tables and keys match their
// field by exact spelling first, then ignoring letter case; unknown ones are ignored. Float
// fields also take integers they can hold exactly. Stops at the first type mismatch, keeping
// the fields decoded before it.
Result<void> DecodeToml(std::string_view text, Configuration& config);

}  // namespace mirolt::config
