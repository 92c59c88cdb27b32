#pragma once

#include "config/configuration.h"

#include <string>

namespace mirolt::app {

// Loads the configuration; the log says why the file or any of its values could not be used
// ("No configuration file found: ..." or "Error loading configuration: ..."). The record is
// usable in every case.
config::Configuration loadConfig(const std::string& fileLocation);

// Shows `file`, named on the command line, instead of the configured collection file for this
// run. The file is only looked at: Workspace.FilePath, and with it what any save writes, stays
// the configured one. A relative path is taken from the working folder.
void UseCommandLineFile(config::Configuration& cfg, const std::string& file);

// QT_SCALE_FACTOR's value for an interface scale: the shortest decimal text that reads back
// to the same 32-bit float, never in exponent form (1 → "1", 1.25 → "1.25").
std::string ScaleFactorText(float scale);

// Sets QT_SCALE_FACTOR, replacing any value the user had. Qt reads it when the application
// object is created, so call it before that.
void SetInterfaceScale(float scale);

}  // namespace mirolt::app
