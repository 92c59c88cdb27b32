#include "core/new_file_mode.h"

namespace mirolt::core {

// Windows keeps access in the folder's access lists; these bits only decide read-only or not.
QFileDevice::Permissions OrdinaryNewFilePermissions() {
  return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser |
         QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

}  // namespace mirolt::core
