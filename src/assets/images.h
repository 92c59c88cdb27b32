#pragma once

#include "core/error.h"

#include <QByteArray>

#include <string>
#include <string_view>
#include <vector>

namespace mirolt::assets {

// The built-in background photographs: a flat, read-only set of files addressed by file name
// ("art.jpg"). Names are case-sensitive; anything not in the set, including paths, is unknown.
class ImageSet {
 public:
  // The file's bytes, or "open <name>: file does not exist".
  Result<QByteArray> ReadFile(std::string_view name) const;

  // The file names in the set, sorted byte-wise.
  std::vector<std::string> List() const;
};

inline constexpr ImageSet Images{};

}  // namespace mirolt::assets
