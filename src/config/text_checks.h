#pragma once

#include <string_view>

namespace mirolt::config {

// Whether `text` parses as a URL, absolute or relative, by the generic URI syntax: no control
// characters, a well-formed scheme if there is one (so ":x" fails), no colon in the first
// path segment of a relative reference, a numeric port, valid percent escapes.
bool ParsesAsURL(std::string_view text);

// Whether `text` is a UUID: the 36-character form with dashes, the same in braces, with a
// "urn:uuid:" prefix, or as 32 bare hex digits.
bool ParsesAsUUID(std::string_view text);

}  // namespace mirolt::config
