#pragma once

#include <QFileDevice>

namespace mirolt::core {

// The permissions an ordinary new file gets on this platform: on POSIX systems read and write
// for everyone less the process's umask (0644 under the usual 022). One definition per platform:
// new_file_mode_posix.cpp, new_file_mode_windows.cpp.
QFileDevice::Permissions OrdinaryNewFilePermissions();

}  // namespace mirolt::core
