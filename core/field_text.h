#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/decimal_separator.h"
#include "numerics/extended.h"

namespace newton {

using numerics::Extended;  // the iteration's real type (numerics/extended.h)

// The texts of the fields, read and written in the program's own formats.
// Texts are UTF-8 strings that may hold any bytes; the grammar is checked
// byte by byte before anything is converted, and neither direction depends on
// the process's C locale.

// Reads a real: leading and trailing spaces (U+0020 only), an optional sign,
// digits with at most one decimal separator, then an optional exponent "E" or
// "e" with an optional sign and digits. Digits may be missing on either side
// of the separator and on both: a separator alone reads as zero, so ".",
// "-.", "+." and ".e5" are 0 (and "-." is -0); without a separator there must
// be a digit. The exponent's digits may be missing too ("1e" and "1e+" are
// 1). Exponent digits are taken only until their value reaches 500, so a
// longer exponent leaves a digit over and fails. The result is the
// text's decimal value correctly rounded to nearest, for texts of any length;
// values too small for the normal range become subnormal or zero.
// Throws EConvertError "'<text>' is not a valid floating point value" when
// the grammar rejects the text or the value is beyond the largest extended.
Extended TextToReal(std::string_view text, const DecimalSeparator& separator = {});

// Writes a real with 15 significant digits, the exact value rounded half up:
// fixed notation from 0.0001 up to below 1E15, scientific notation such as
// "1.5E-7" or "1E15" outside, trailing zeros dropped. Zero, negative zero
// and subnormal values are written "0". The iteration never hands it a value
// that is not finite; one is written "INF", "-INF" or, for any NaN whatever
// its sign, "NAN", so that no value is without a text.
std::string RealToText(Extended value, const DecimalSeparator& separator = {});

// Reads a 32-bit signed integer: leading spaces, an optional sign, then
// decimal digits from -2147483648 to 2147483647, or a hexadecimal number after
// "$", "x", "X", "0x" or "0X" of at most eight significant digits whose 32-bit
// pattern is taken as signed ("-" negates that pattern). Nothing may follow.
// Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t TextToInteger(std::string_view text);

// Writes the decimal digits of the value, with "-" when it is negative.
std::string IntegerToText(std::int32_t value);

}  // namespace newton
