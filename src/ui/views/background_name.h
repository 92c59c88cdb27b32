#pragma once

#include <QString>

#include <string>

namespace mirolt::views {

// A built-in background's name as words, as the settings and the credits show it: "new-york"
// is "New York", "forrest" is "Forest", "cds" is "CDs".
QString BackgroundDisplayName(const std::string& name);

}  // namespace mirolt::views
