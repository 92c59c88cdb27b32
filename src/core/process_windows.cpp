#include "core/process.h"

#include <windows.h>

namespace mirolt::core {

int64_t ThisProcessId() { return static_cast<int64_t>(::GetCurrentProcessId()); }

bool ProcessRuns(int64_t id) {
  if (id <= 0) return false;
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  if (process == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
}

// A new file on Windows is the owner's and the folder's inheritors'; "x" keeps it exclusive.
std::FILE* CreateOwnerOnlyFile(const std::filesystem::path& path) { return ::_wfopen(path.c_str(), L"wbx"); }

}  // namespace mirolt::core
