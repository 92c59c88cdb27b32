#pragma once

#include <expected>
#include <string>
#include <utility>

namespace mirolt {

// A failure as a value: a short lower-case text such as "data too short" or "connection error".
// Callers compare the text only where the behaviour depends on which failure it was.
struct Error {
  std::string text;

  Error() = default;
  explicit Error(std::string message) : text(std::move(message)) {}
  bool operator==(const Error&) const = default;
  bool Is(std::string_view other) const { return text == other; }
};

template <typename T>
using Result = std::expected<T, Error>;

// The "no value" success of a Result<void>.
inline Result<void> Ok() { return {}; }

inline std::unexpected<Error> Fail(std::string message) {
  return std::unexpected(Error(std::move(message)));
}

}  // namespace mirolt
