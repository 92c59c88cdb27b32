#pragma once

#include <string>

namespace mirolt::config {

// The fewest significant digits that read back to the same value at the argument's width,
// in plain decimal notation, or in exponent notation ("1e+06", "5e-05") when the decimal
// exponent is below -4 or at least 6. NaN and infinities use TOML's spelling (nan, inf, -inf).
std::string ShortestText(float value);
std::string ShortestText(double value);

// As ShortestText, and with ".0" appended when the text has neither a decimal point nor an
// exponent, so that TOML reads it back as a float (16 → "16.0", 0.8 → "0.8").
std::string TomlFloatText(float value);
std::string TomlFloatText(double value);

// The shortest round-tripping digits of a 32-bit float, never in exponent form
// (1 → "1", 1.25 → "1.25", 0.5 → "0.5").
std::string PlainDecimalText(float value);

}  // namespace mirolt::config
