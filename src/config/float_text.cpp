/*
 * Turns floating-point numbers into the shortest text that reads back to the same value. The
 * public functions go through shortest, which deals with sign and non-finite values, has
 * shortestDigits split the magnitude into digits and exponent, and lets plainForm or exponentForm
 * lay them out. The templates keep the argument's own width: 0.1f gives "0.1", where widening it
 * to double first would give "0.10000000149011612".
 */
#include "config/float_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace mirolt::config {
namespace {

constexpr int kLowestPlainExponent = -4;
constexpr int kFirstExponentFormExponent = 6;

// The shortest round-tripping significant digits of |value| and its decimal exponent
// (the power of ten of the first digit).
struct Digits {
  std::string digits;
  int exponent = 0;
};

// Needs a finite value, because the parsing below relies on an 'e' in the text; shortest filters
// out the others first. 1.25 is written as "1.25e+00" and becomes digits "125" with exponent 0.
template <typename T>
Digits shortestDigits(T value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buffer, result.ptr);  // "d.ddde±XX"
  size_t e = text.find('e');
  Digits out;
  for (char c : text.substr(0, e)) {
    if (c != '.') out.digits.push_back(c);
  }
  // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it to read.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), out.exponent);
  return out;
}

// Three layouts by where the point falls: digits "5" with exponent -2 give "0.05", "12" with
// exponent 3 is padded to "1200", and "125" with exponent 1 is split into "12.5".
std::string plainForm(const Digits& d) {
  const int digitCount = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  if (d.exponent + 1 >= digitCount) return d.digits + std::string(static_cast<size_t>(d.exponent + 1 - digitCount), '0');
  return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

std::string exponentForm(const Digits& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text.append(".").append(d.digits, 1);
  const int magnitude = std::abs(d.exponent);
  text += d.exponent < 0 ? "e-" : "e+";
  // Pads the exponent to at least two digits, as in "1.5e-07"; three-digit exponents are written
  // whole.
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

template <typename T>
std::string nonFinite(T value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

template <typename T>
std::string shortest(T value, bool allowExponent) {
  if (!std::isfinite(value)) return nonFinite(value);
  // signbit also catches negative zero, which a comparison with 0 would miss, so it keeps its sign
  // as "-0".
  const std::string sign = std::signbit(value) ? "-" : "";
  Digits d = shortestDigits(value);
  const bool useExponent =
      allowExponent && (d.exponent < kLowestPlainExponent || d.exponent >= kFirstExponentFormExponent);
  return sign + (useExponent ? exponentForm(d) : plainForm(d));
}

template <typename T>
std::string tomlFloat(T value) {
  std::string text = shortest(value, true);
  // "inf" and "nan" contain neither character either, so without the finite check they would
  // become "inf.0" and "nan.0". "1e+06" already reads as a float because of its 'e'.
  if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string ShortestText(float value) { return shortest(value, true); }
std::string ShortestText(double value) { return shortest(value, true); }
std::string TomlFloatText(float value) { return tomlFloat(value); }
std::string TomlFloatText(double value) { return tomlFloat(value); }
std::string PlainDecimalText(float value) { return shortest(value, false); }

}  // namespace mirolt::config
