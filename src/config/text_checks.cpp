/*
 * Checks the syntax of URLs and UUIDs without allocating or changing the text. ParsesAsURL cuts
 * the text apart from the outside in: fragment, scheme, query, authority, then path. Each cut
 * narrows one view, so the order decides which part a '?', ':' or '/' belongs to. ParsesAsUUID
 * picks the accepted form by length, strips any wrapping and checks the remaining characters by
 * position.
 */
#include "config/text_checks.h"

#include <algorithm>
#include <cctype>

namespace mirolt::config {
namespace {

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the
    // cast lets UTF-8 text through.
    auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7f;
  });
}

bool validPercentEscapes(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // The bound is tested first, so "%" or "%4" at the end of the text fails without reading past
    // it.
    if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
    i += 2;
  }
  return true;
}

// Characters a host may carry besides letters and digits (sub-delimiters, brackets for IPv6
// literals, the port colon and the escape sign).
bool validHostCharacters(std::string_view host) {
  constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:[]%";
  return std::all_of(host.begin(), host.end(), [&](char c) {
    return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c)) ||
           kAllowed.find(c) != std::string_view::npos;
  });
}

// An empty port passes, so "host:" is accepted.
bool validPort(std::string_view port) { return std::all_of(port.begin(), port.end(), isDigit); }

bool validHostPort(std::string_view hostPort) {
  if (!validHostCharacters(hostPort) || !validPercentEscapes(hostPort)) return false;
  // Colons inside the brackets belong to the address, so a port is looked for only behind the
  // closing one: "[::1]:8080" leaves ":8080" to check. Anything else after the bracket fails.
  if (hostPort.starts_with('[')) {
    size_t close = hostPort.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view after = hostPort.substr(close + 1);
    return after.empty() || (after.starts_with(':') && validPort(after.substr(1)));
  }
  size_t colon = hostPort.rfind(':');
  return colon == std::string_view::npos || validPort(hostPort.substr(colon + 1));
}

// Splits off "scheme:"; returns false for a malformed scheme such as an empty one.
bool splitScheme(std::string_view& rest, bool& hasScheme) {
  hasScheme = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (isAlpha(c)) continue;
    if (isDigit(c) || c == '+' || c == '-' || c == '.') {
      if (i == 0) return true;  // cannot start a scheme: the whole text is a path
      continue;
    }
    if (c == ':') {
      if (i == 0) return false;  // missing scheme
      rest.remove_prefix(i + 1);
      hasScheme = true;
      return true;
    }
    return true;  // any other character ends the search: no scheme
  }
  return true;
}

}  // namespace

// An empty text passes as an empty relative reference.
bool ParsesAsURL(std::string_view text) {
  if (hasControlCharacter(text)) return false;
  std::string_view rest = text;
  // The fragment goes first, so that a '?', ':' or '/' behind the '#' is not taken for part of the
  // address.
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
    if (!validPercentEscapes(rest.substr(hash + 1))) return false;
    rest = rest.substr(0, hash);
  }
  bool hasScheme = false;
  if (!splitScheme(rest, hasScheme)) return false;
  // Cut off before the checks below, so a colon in the query does not count against the first path
  // segment: "a?b:c" is checked as "a".
  if (size_t query = rest.find('?'); query != std::string_view::npos) rest = rest.substr(0, query);

  if (!rest.starts_with('/')) {
    if (hasScheme) return true;  // opaque form such as mailto:someone
    // "1a:b" ends up here, since a digit cannot start a scheme, and is rejected. "./a:b" passes
    // because its first segment is only ".".
    std::string_view firstSegment = rest.substr(0, rest.find('/'));
    if (firstSegment.find(':') != std::string_view::npos) return false;
  }
  if (rest.starts_with("//") && (hasScheme || !rest.starts_with("///"))) {
    rest.remove_prefix(2);
    size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    // The last '@' ends the user part, so an earlier one counts as belonging to it.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
      if (!validPercentEscapes(authority.substr(0, at))) return false;
      authority.remove_prefix(at + 1);
    }
    if (!validHostPort(authority)) return false;
  }
  return validPercentEscapes(rest);
}

bool ParsesAsUUID(std::string_view text) {
  constexpr std::string_view kUrnPrefix = "urn:uuid:";
  // The bare form has no dashes and is settled here; the braced and prefixed forms are reduced to
  // the 36-character form and share the check at the end.
  if (text.size() == 32) return std::all_of(text.begin(), text.end(), isHex);
  if (text.size() == 36 + 2) {
    if (text.front() != '{' || text.back() != '}') return false;
    text = text.substr(1, 36);
  } else if (text.size() == 36 + kUrnPrefix.size()) {
    std::string_view prefix = text.substr(0, kUrnPrefix.size());
    // Only the left side is lowered, so kUrnPrefix must stay in lower case for "URN:UUID:" to
    // match.
    if (!std::equal(prefix.begin(), prefix.end(), kUrnPrefix.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
      return false;
    }
    text.remove_prefix(kUrnPrefix.size());
  }
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Dashes stand between groups of 8, 4, 4, 4 and 12 digits. Hex digits of either case pass, and
    // the version and variant digits are not examined.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !isHex(text[i])) return false;
  }
  return true;
}

}  // namespace mirolt::config
