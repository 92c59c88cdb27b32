#pragma once

#include "config/configuration.h"

#include <string>

namespace mirolt::config {

// The configuration file's text: the tables Workspace, Appearance and Private in that order
// (then Browse, once a browse choice differs from its default),
// every key in field order indented by two spaces, one empty line between tables, strings as
// TOML basic strings, floats in their shortest round-tripping form at the field's width.
std::string EncodeToml(const Configuration& config);

}  // namespace mirolt::config
