/*
 * Reads regular files through a Windows handle. Open checks type and size on the opened handle and
 * keeps size and last write time as a stamp, which stamp() later rebuilds for CheckUnchanged.
 * Between the two, ReadAt fills the caller's buffer in pieces, each at an explicit offset. The
 * handle is stored as an integer, so the shared header does without windows.h.
 */
#include "core/regular_file.h"

#define NOMINMAX
#include <windows.h>

#include <algorithm>

#include <system_error>

namespace mirolt::core {
namespace {

std::string lastError() { return std::system_category().message(static_cast<int>(::GetLastError())); }

// The first conversion call only measures, the second fills. The length is passed explicitly, so
// no terminator is counted, and empty input gives an empty string.
std::wstring wide(const std::string& utf8) {
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

HANDLE handleOf(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

Result<RegularFile> RegularFile::Open(const std::string& fileName, uint64_t maxBytes) {
  // Shared for writing and deleting, so that holding the file open never stops the next
  // download from replacing it.
  HANDLE file = ::CreateFileW(wide(fileName).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail("open " + fileName + ": " + lastError());
  BY_HANDLE_FILE_INFORMATION info{};
  // The order matters: info is filled by the second test before the third reads its attributes.
  // Pipes and consoles already fail the first.
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ::CloseHandle(file);
    return Fail("open " + fileName + ": not a regular file");
  }
  // Widened before the shift, which would otherwise be done in 32 bits: high 1 and low 5 give
  // 4294967301.
  const uint64_t size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  if (size > maxBytes) {
    ::CloseHandle(file);
    return Fail("open " + fileName + ": larger than " + std::to_string(maxBytes) + " bytes");
  }
  // The file time stays in its native units because stamps are only compared for equality.
  const auto changed = static_cast<int64_t>((uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                            info.ftLastWriteTime.dwLowDateTime);
  return RegularFile(fileName, reinterpret_cast<intptr_t>(file), Stamp{size, changed});
}

// The source is left with INVALID_HANDLE_VALUE, the one value its destructor does not close.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fileName(std::move(other.m_fileName)),
      m_handle(std::exchange(other.m_handle, reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE))),
      m_size(other.m_size),
      m_opened(other.m_opened),
      m_readFailed(other.m_readFailed) {}

RegularFile::~RegularFile() {
  if (handleOf(m_handle) != INVALID_HANDLE_VALUE) ::CloseHandle(handleOf(m_handle));
}

Result<void> RegularFile::ReadAt(uint64_t offset, std::span<uint8_t> into) const {
  size_t done = 0;
  while (done < into.size()) {
    const uint64_t at = offset + done;
    // Carries the 64-bit position in two halves, so the read does not depend on the handle's
    // current file position.
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    // ReadFile counts in 32 bits, so a request is capped at 1 GiB; a 3 GiB span takes at least
    // three rounds.
    const auto chunk = static_cast<DWORD>(std::min<size_t>(into.size() - done, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(handleOf(m_handle), into.data() + done, chunk, &got, &where)) {
      // With an explicit offset, reading at the end of the file can fail with this code instead of
      // succeeding with zero bytes, so both outcomes give the same message.
      if (::GetLastError() == ERROR_HANDLE_EOF) return failRead("the file was shortened while it was read");
      return failRead(lastError());
    }
    if (got == 0) return failRead("the file was shortened while it was read");
    done += got;
  }
  return Ok();
}

// Must combine the fields exactly as Open does, or an untouched file would compare as changed.
Result<RegularFile::Stamp> RegularFile::stamp() const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handleOf(m_handle), &info)) return Fail(lastError());
  return Stamp{(uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
               static_cast<int64_t>((uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                    info.ftLastWriteTime.dwLowDateTime)};
}

}  // namespace mirolt::core
