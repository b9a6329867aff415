#include "numerics/sine_cosine.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "numerics/natural.h"
#include "numerics/two_over_pi.h"
#include "numerics/wide_int.h"

// How correct rounding is reached.
//
// Both paths reduce |x| = m * 2^e (m the 64-bit significand, 2^-32 <= |x| <
// 2^63) to |x| = k pi/2 + r with |r| <= pi/4 through the bits of 2/pi, then
// evaluate sin |r| or cos |r| (which one, and the sign, follow from k mod 4,
// the sign of r and, for sine, the sign of x). Every error bound below is
// relative to the result, which the reduction alone makes possible: no
// extended value below 2^63 lies closer to a non-zero multiple of pi/2 than
// 2^-68.21 (continued fractions of 2/pi; the closest is 0xFB3AB09A4BA1D149 *
// 2^-15), and for k = 0 the argument is at least 2^-32, so |r| >= 2^-68.3,
// |sin r| >= 0.9 |r| and cos r >= 0.707.
//
// The fast path works on 128-bit fixed-point numbers and 256 bits of 2/pi; its
// result has a relative error below 2^-119 (bounds next to each step) and it
// claims only 2^-112. Its rounding test asks whether the 64 bits below the
// result's 64-bit significand are further than that bound from the midpoint
// 2^63; when they are not (for random arguments about once in 2^46), the
// accurate path decides.
//
// The accurate path computes at b_j = 256 * 2^j fraction bits for j = 0, 1,
// 2, ... (2/pi and pi/2 computed on natural numbers to b_j + 64 bits and
// remembered). At precision b_j its sum of n series terms is within
// delta_j = 7 (n + 1) units of 2^-b_j of the exact value (bounds in
// AccurateAt); the terms fall at least threefold in bits, so n <= b_j / 3 + 2,
// and with the result at least 2^-70, delta_j is below 3 b_j 2^(70 - b_j) of
// it: 2^-176 at j = 0, 112 bits beyond the result's 64. It keeps the first
// precision at which the result minus delta_j and the result plus delta_j
// round to the same extended value. This ends for every argument: sin x and
// cos x of a non-zero rational x are transcendental (Hermite-Lindemann), so
// the exact value is never a midpoint between two extended values; it lies
// some distance d > 0 from the nearest one, and the test passes once
// 2 delta_j < d, which a finite j reaches since delta_j shrinks to 0.
// (Zero, the one argument with an algebraic result, is answered before.)
// On all the tests' arguments the first precision has decided.

namespace newton::numerics::trig {

namespace {

constexpr ExtendedBits kNan{false, kExtendedMaxExponent, 0xC000'0000'0000'0000ULL};
constexpr ExtendedBits kOne{false, kExtendedBias, kIntegerBit};
constexpr ExtendedBits kPositiveZero{};

// An argument in range: |x| = significand * 2^exponent, 2^-32 <= |x| < 2^63,
// so the significand has its top bit set and the exponent is -95 to -1.
struct Argument {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

// The answer for the arguments that need no computation, or nothing after
// filling in the argument.
std::optional<ExtendedBits> Trivial(Function function, const ExtendedBits& x, Argument& argument) {
  if (x.exponent == kExtendedMaxExponent) return kNan;
  // An unnormal (a non-zero exponent without the integer bit) is no number
  // to the x87 unit either.
  if (x.exponent != 0 && (x.significand & kIntegerBit) == 0) return kNan;
  const int unbiased = x.exponent - kExtendedBias;
  if (unbiased >= 63) return kPositiveZero;
  if (x.exponent == 0 || unbiased < -32) {
    if (function == Function::kCosine) return kOne;
    // A pseudo-denormal (exponent 0 with the integer bit) is worth the
    // normal value of exponent 1 with the same significand.
    if (x.exponent == 0 && (x.significand & kIntegerBit) != 0) {
      return ExtendedBits{x.negative, 1, x.significand};
    }
    return x;
  }
  argument.negative = x.negative;
  argument.significand = x.significand;
  argument.exponent = unbiased - 63;
  return std::nullopt;
}

// Which value of |r| the result is and its sign: sin(k pi/2 + r) is sin r,
// cos r, -sin r, -cos r for k mod 4 = 0, 1, 2, 3, and cos(k pi/2 + r) =
// sin((k + 1) pi/2 + r).
struct Selection {
  bool sine_of_r = true;
  bool negative = false;
};

Selection Select(Function function, const Argument& argument, unsigned quadrant, bool r_negative) {
  const unsigned turn = (quadrant + (function == Function::kCosine ? 1U : 0U)) & 3U;
  Selection selection;
  selection.sine_of_r = (turn & 1U) == 0;
  selection.negative = turn >= 2;
  if (selection.sine_of_r && r_negative) selection.negative = !selection.negative;
  if (function == Function::kSine && argument.negative) selection.negative = !selection.negative;
  return selection;
}

// The fast path.

U128 Add(U128 a, U128 b) {
  unsigned carry = 0;
  const std::uint64_t low = AddWithCarry(a.low, b.low, 0, carry);
  return {a.high + b.high + carry, low};
}

U128 Subtract(U128 a, U128 b) {
  unsigned borrow = 0;
  const std::uint64_t low = SubtractWithBorrow(a.low, b.low, 0, borrow);
  return {a.high - b.high - borrow, low};
}

U128 ShiftRight(U128 value, int bits) {
  if (bits >= 128) return {};
  if (bits >= 64) return {0, value.high >> static_cast<unsigned>(bits - 64)};
  if (bits == 0) return value;
  const auto n = static_cast<unsigned>(bits);
  return {value.high >> n, (value.low >> n) | (value.high << (64U - n))};
}

// The full 256-bit product, least significant limb first.
std::array<std::uint64_t, 4> MultiplyFull(U128 a, U128 b) {
  const U128 low_low = MultiplyWide(a.low, b.low);
  const U128 low_high = MultiplyWide(a.low, b.high);
  const U128 high_low = MultiplyWide(a.high, b.low);
  const U128 high_high = MultiplyWide(a.high, b.high);
  unsigned c1 = 0;
  unsigned c2 = 0;
  std::uint64_t limb1 = AddWithCarry(low_low.high, low_high.low, 0, c1);
  limb1 = AddWithCarry(limb1, high_low.low, 0, c2);
  unsigned c3 = 0;
  unsigned c4 = 0;
  unsigned c5 = 0;
  std::uint64_t limb2 = AddWithCarry(high_high.low, low_high.high, 0, c3);
  limb2 = AddWithCarry(limb2, high_low.high, 0, c4);
  limb2 = AddWithCarry(limb2, c1 + c2, 0, c5);
  return {low_low.low, limb1, limb2, high_high.high + c3 + c4 + c5};
}

// floor(a * b / 2^128) less at most 2 (the cross products' low halves and
// the low product are dropped, together below 3 * 2^64): never above.
U128 MultiplyHigh(U128 a, U128 b) {
  const U128 high_high = MultiplyWide(a.high, b.high);
  const std::uint64_t cross1 = MultiplyWide(a.high, b.low).high;
  const std::uint64_t cross2 = MultiplyWide(a.low, b.high).high;
  return Add(Add(high_high, {0, cross1}), {0, cross2});
}

// floor(2^bits / n!) for the polynomial coefficients, worked out by the
// compiler: dividing by 2, 3, ..., n in turn truncates to the same floor.
struct Constant192 {
  std::array<std::uint64_t, 3> limbs{};  // least significant first
};

constexpr Constant192 InverseFactorial(int bits, int n) {
  Constant192 value;
  value.limbs.at(static_cast<std::size_t>(bits / 64)) = std::uint64_t{1}
                                                        << static_cast<unsigned>(bits % 64);
  for (std::uint64_t divisor = 2; divisor <= static_cast<std::uint64_t>(n); ++divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = 3; i-- > 0;) {
      const std::uint64_t high = (remainder << 32U) | (value.limbs.at(i) >> 32U);
      const std::uint64_t low = ((high % divisor) << 32U) | (value.limbs.at(i) & 0xFFFF'FFFFU);
      value.limbs.at(i) = ((high / divisor) << 32U) | (low / divisor);
      remainder = low % divisor;
    }
  }
  return value;
}

constexpr U128 Fraction128(int n) {
  const Constant192 value = InverseFactorial(128, n);
  return {value.limbs[1], value.limbs[0]};
}

constexpr std::uint64_t Fraction64(int bits, int n) {
  const Constant192 value = InverseFactorial(bits, n);
  return value.limbs[0];
}

// The polynomials. sin r = r (1 - D) and cos r = 1 - D with z = r^2 and
//   D = z |P_1|, |P_k| = c_k - z |P_(k+1)|,
// c_k = 1/(2k+1)! for sine (k = 1..14) and 1/(2k)! for cosine (k = 1..15).
// Every |P_k| has the sign of c_k and lies below it (z / ((2k+2)(2k+3)) < 1),
// so the evaluation runs on magnitudes without any negative intermediate.
// The series left out are below c_15 z^15 < 2^-123 and c_16 z^16 < 2^-128
// (z <= (pi/4)^2 < 0.617).
//
// The high-order |P_k| (k >= 9 for sine, k >= 10 for cosine) run on one limb
// scaled by 2^120 and 2^125 (c_9 = 1/19! < 2^-56.7, c_10 = 1/20! < 2^-61):
// each step loses less than 3 units of 2^-120 (the truncated product, the
// truncated z and the constant), which z^k, k >= 9, makes below 2^-123 in D;
// the low-order ones run on 128 bits, each step losing less than 4.4 units
// of 2^-128. In all, D is within 80 units of 2^-128 of its value at the
// computed r (sine; 12 for cosine), the result (after the truncated r D and
// the normalizing shift) within a relative 2^-121.3 of the function at the
// computed r, and that within 2^-120.3 of the function at the exact r (sine
// moves relatively no more than its argument, cosine r tan r < 0.79 times
// as much): below 2^-119 in all.
struct Polynomial {
  int terms;            // highest k
  int first_wide;       // highest k on 128 bits
  int tail_scale_bits;  // the one-limb steps are scaled by 2^tail_scale_bits
  int factorial_step;   // c_k = 1/(2k + factorial_step)!
};

constexpr Polynomial kSinePolynomial{14, 8, 120, 1};
constexpr Polynomial kCosinePolynomial{15, 9, 125, 0};

template <const Polynomial& polynomial>
struct Coefficients {
  static constexpr auto kTail = [] {
    std::array<std::uint64_t, polynomial.terms + 1> c{};
    for (int k = polynomial.first_wide + 1; k <= polynomial.terms; ++k) {
      c.at(static_cast<std::size_t>(k)) =
          Fraction64(polynomial.tail_scale_bits, 2 * k + polynomial.factorial_step);
    }
    return c;
  }();
  static constexpr auto kWide = [] {
    std::array<U128, polynomial.first_wide + 1> c{};
    for (int k = 1; k <= polynomial.first_wide; ++k) {
      c.at(static_cast<std::size_t>(k)) = Fraction128(2 * k + polynomial.factorial_step);
    }
    return c;
  }();
};

static_assert(Coefficients<kSinePolynomial>::kTail[9] >= (std::uint64_t{1} << 62U),
              "the sine tail keeps most of a limb");
static_assert(Coefficients<kCosinePolynomial>::kTail[10] >= (std::uint64_t{1} << 62U),
              "the cosine tail keeps most of a limb");
static_assert(Coefficients<kSinePolynomial>::kWide[1].high == 0x2AAA'AAAA'AAAA'AAAAULL,
              "1/3! = 0.2aaa... in hexadecimal");

// D = z |P_1| in units of 2^-128, z = z_fixed * 2^-128.
template <const Polynomial& polynomial>
U128 EvaluateD(U128 z) {
  using C = Coefficients<polynomial>;
  std::uint64_t tail = C::kTail[static_cast<std::size_t>(polynomial.terms)];
  for (int k = polynomial.terms - 1; k > polynomial.first_wide; --k) {
    tail = C::kTail[static_cast<std::size_t>(k)] - MultiplyWide(z.high, tail).high;
  }
  // z * tail * 2^-(128 + scale) in units of 2^-128: (z * tail) >> scale, from
  // the top 128 bits of the 192-bit product.
  const U128 top = Add(MultiplyWide(z.high, tail), {0, MultiplyWide(z.low, tail).high});
  U128 p = Subtract(C::kWide[static_cast<std::size_t>(polynomial.first_wide)],
                    ShiftRight(top, polynomial.tail_scale_bits - 64));
  for (int k = polynomial.first_wide - 1; k >= 1; --k) {
    p = Subtract(C::kWide[static_cast<std::size_t>(k)], MultiplyHigh(z, p));
  }
  return MultiplyHigh(z, p);
}

// Rounds value = m * 2^(-128 - scale), m with its top bit set, to the
// extended format, unless m lies within the fast path's bound of 2^16 units
// (relative 2^-112) of a midpoint. The exact value is then within the bound
// of m, and since the bound is far below half a unit of the result in either
// neighbouring binade, it rounds as m does, also when m is next to a power
// of two.
std::optional<ExtendedBits> RoundFast(U128 m, int scale, bool negative) {
  constexpr std::uint64_t kBound = std::uint64_t{1} << 16U;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63U;
  if (m.low >= kHalf - kBound && m.low <= kHalf + kBound) return std::nullopt;
  std::uint64_t significand = m.high;
  if (m.low > kHalf) {
    ++significand;
    if (significand == 0) {
      significand = kIntegerBit;
      --scale;
    }
  }
  return ExtendedBits{negative, static_cast<std::uint16_t>(kExtendedBias - 1 - scale), significand};
}

std::optional<FastApproximation> Approximate(Function function, const Argument& argument) {
  // |r| = reduced * 2^(-128 - scale) with the top bit of reduced set.
  U128 reduced;
  int scale = 0;
  unsigned quadrant = 0;
  bool r_negative = false;
  const int unbiased = argument.exponent + 63;
  if (unbiased <= -2) {
    // |x| < 1/2: r = x, exact.
    reduced = {argument.significand, 0};
    scale = -unbiased - 1;
  } else {
    // x 2/pi = m T 2^(-256 - j), T = floor(2^256 * 2/pi), j = 1..64. T's
    // truncation moves it by less than 2^(64 - 256 - j) <= 2^-193 and the
    // 192 fraction bits kept drop less than 2^-192.
    const int j = -argument.exponent;
    std::array<std::uint64_t, 5> p{};
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const U128 product = MultiplyWide(argument.significand, kTwoOverPi256.at(3 - i));
      unsigned c = 0;
      p.at(i) = AddWithCarry(product.low, carry, 0, c);
      carry = product.high + c;
    }
    p[4] = carry;
    std::uint64_t integer = 0;
    std::array<std::uint64_t, 3> f{};  // the fraction, least significant first
    if (j == 64) {
      f = {p[2], p[3], p[4]};
    } else {
      const auto n = static_cast<unsigned>(j);
      integer = p[4] >> n;
      f = {(p[1] >> n) | (p[2] << (64U - n)), (p[2] >> n) | (p[3] << (64U - n)),
           (p[3] >> n) | (p[4] << (64U - n))};
    }
    quadrant = static_cast<unsigned>(integer & 3U);
    if ((f[2] >> 63U) != 0) {
      // A fraction of 1/2 or more belongs to the next multiple: r < 0.
      ++quadrant;
      r_negative = true;
      unsigned borrow = 0;
      f[0] = SubtractWithBorrow(0, f[0], 0, borrow);
      f[1] = SubtractWithBorrow(0, f[1], borrow, borrow);
      f[2] = SubtractWithBorrow(0, f[2], borrow, borrow);
    }
    // With at most 70 leading zeros |f| >= 2^-71 and the error below
    // 1.5 * 2^-192 is below 2^-120.4 of it (with the truncations below, r is
    // within 2^-120.3 of x - k pi/2). Below 2^63, |f| >= 2^-68.9 (see the
    // top): the accurate path's branch for smaller ones is never taken.
    int zeros = 0;
    if (f[2] != 0) {
      zeros = CountLeadingZeros(f[2]);
    } else if (f[1] != 0) {
      zeros = 64 + CountLeadingZeros(f[1]);
    } else {
      return std::nullopt;
    }
    if (zeros > 70) return std::nullopt;
    // The top 128 bits of f << zeros (relative error below 2^-127).
    U128 top;
    const auto shift = static_cast<unsigned>(zeros % 64);
    const std::uint64_t a = zeros >= 64 ? f[1] : f[2];
    const std::uint64_t b = zeros >= 64 ? f[0] : f[1];
    const std::uint64_t c = zeros >= 64 ? 0 : f[0];
    if (shift == 0) {
      top = {a, b};
    } else {
      top = {(a << shift) | (b >> (64U - shift)), (b << shift) | (c >> (64U - shift))};
    }
    // r = f pi/2 with pi/2 = H 2^-127 (relative error below 2^-127), the
    // product truncated to 128 bits (below 2^-127 more).
    const std::array<std::uint64_t, 4> product = MultiplyFull(top, {kHalfPi127[0], kHalfPi127[1]});
    if ((product[3] >> 63U) != 0) {
      reduced = {product[3], product[2]};
      scale = zeros - 1;
    } else {
      reduced = {(product[3] << 1U) | (product[2] >> 63U),
                 (product[2] << 1U) | (product[1] >> 63U)};
      scale = zeros;
    }
  }
  const Selection selection = Select(function, argument, quadrant, r_negative);
  // z = r^2 in units of 2^-128, truncated twice (below 2 units).
  const std::array<std::uint64_t, 4> square = MultiplyFull(reduced, reduced);
  const U128 z = ShiftRight({square[3], square[2]}, 2 * scale);
  if (selection.sine_of_r) {
    const U128 d = EvaluateD<kSinePolynomial>(z);
    // sin r = r - r D; r D truncated (below 2 units of the 128-bit r); the
    // result is at least 0.9 r, so at most one shift normalizes it.
    U128 m = Subtract(reduced, MultiplyHigh(reduced, d));
    int result_scale = scale;
    if ((m.high >> 63U) == 0) {
      m = {(m.high << 1U) | (m.low >> 63U), m.low << 1U};
      ++result_scale;
    }
    return FastApproximation{selection.negative, m.high, m.low, result_scale};
  }
  const U128 d = EvaluateD<kCosinePolynomial>(z);
  // cos r = 1 - D, D below 0.31: the 128-bit difference has its top bit set.
  // D = 0 stands for cos r > 1 - 2^-126, taken as 1 - 2^-128.
  const U128 m =
      d.high == 0 && d.low == 0 ? U128{~std::uint64_t{0}, ~std::uint64_t{0}} : Subtract({0, 0}, d);
  return FastApproximation{selection.negative, m.high, m.low, 0};
}

std::optional<ExtendedBits> Fast(Function function, const Argument& argument) {
  const auto approximation = Approximate(function, argument);
  if (!approximation) return std::nullopt;
  return RoundFast({approximation->high, approximation->low}, approximation->scale,
                   approximation->negative);
}

// The accurate path.

// value * 2^-bits (at least 2^-72, so a normal extended) rounded to nearest,
// ties to even.
ExtendedBits RoundNatural(const Natural& value, int bits, bool negative) {
  int length = value.BitLength();
  // The 64 bits of the significand and the rounding bit below them; the bits
  // dropped below that are sticky.
  bool sticky = false;
  const U128 top = value.ShiftRightToWide(length - 65, sticky);
  std::uint64_t significand = (top.high << 63U) | (top.low >> 1U);
  const bool half = (top.low & 1U) != 0;
  if (half && (sticky || (significand & 1U) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = kIntegerBit;
      ++length;
    }
  }
  return ExtendedBits{negative, static_cast<std::uint16_t>(length - 1 - bits + kExtendedBias),
                      significand};
}

// sin |r| or cos |r| to `bits` fraction bits at one precision, or nothing when
// the error bound leaves the rounding undecided.
std::optional<ExtendedBits> AccurateAt(Function function, const Argument& argument, int bits) {
  Natural r;
  unsigned quadrant = 0;
  bool r_negative = false;
  const int unbiased = argument.exponent + 63;
  if (unbiased <= -2) {
    r = Natural(argument.significand) << (bits + argument.exponent);  // exact
  } else {
    const ReductionConstants& constants = RememberedReductionConstants(bits + 64);
    const int precision = constants.bits;
    // x 2/pi = m T 2^(e - precision) within m 2 2^(e - precision) < 2^(64 -
    // precision) <= 2^-bits; the truncation to `bits` bits adds less than
    // one unit.
    const Natural product = Natural(argument.significand) * constants.two_over_pi;
    const int fraction_bits = precision - argument.exponent;
    quadrant = static_cast<unsigned>((product >> fraction_bits).Limb(0) & 3U);
    Natural fraction = product.LowBits(fraction_bits);
    if (fraction.Bit(fraction_bits - 1)) {
      ++quadrant;
      r_negative = true;
      fraction = Natural::PowerOfTwo(fraction_bits) - fraction;
    }
    const Natural f = fraction >> (fraction_bits - bits);
    // r = f pi/2: 2 units of f times pi/2, the constant's error times |f| <=
    // 1/2 (far below a unit) and one unit of truncation: below 5 units.
    r = (f * constants.half_pi) >> precision;
  }
  const Selection selection = Select(function, argument, quadrant, r_negative);
  // z = r^2 / 2^bits within 2 |r| 5 + 1 < 9 units.
  const Natural z = (r * r) >> bits;
  // The series sum (-1)^k t_k, t_(k+1) = t_k z / ((2k+2)(2k+3)) from t_0 = r
  // for sine and t_(k+1) = t_k z / ((2k+1)(2k+2)) from t_0 = 1 for cosine,
  // each term truncated (one unit for the product, one or two for the
  // division). With t_k <= 1 and z < 0.62 the error of t_(k+1) is at most
  // (e_k + 9 + 1) / 6 + 2 for sine and (e_k + 9 + 1) / d + 2, d >= 2, for
  // cosine: never above 7 units, e_0 being at most 5 and 0. The loop stops at
  // the first term computed as 0, whose true value, below 7 units, bounds
  // what the alternating series leaves out. So the sum of n terms is within
  // 7 (n + 1) units.
  const bool sine = selection.sine_of_r;
  Natural term = sine ? r : Natural::PowerOfTwo(bits);
  Natural positive = term;
  Natural negative;
  int terms = 1;
  Natural product;
  for (std::uint64_t k = 0;; ++k) {
    const std::uint64_t first = sine ? 2 * k + 2 : 2 * k + 1;
    product.AssignProduct(term, z);
    term.AssignShiftedRight(product, bits);
    term.DivideSmall(first * (first + 1));
    if (term.IsZero()) break;
    ++terms;
    (k % 2 == 0 ? negative : positive) += term;
  }
  const Natural sum = positive - negative;
  const Natural bound(7 * static_cast<std::uint64_t>(terms + 1));
  const ExtendedBits low = RoundNatural(sum - bound, bits, selection.negative);
  const ExtendedBits high = RoundNatural(sum + bound, bits, selection.negative);
  if (low == high) return low;
  return std::nullopt;
}

ExtendedBits Accurate(Function function, const Argument& argument, int* levels) {
  for (int level = 0;; ++level) {
    if (const auto result = AccurateAt(function, argument, 256 << level)) {
      if (levels != nullptr) *levels = level + 1;
      return *result;
    }
  }
}

}  // namespace

ExtendedBits SineCosine(Function function, const ExtendedBits& x) {
  Argument argument;
  if (const auto trivial = Trivial(function, x, argument)) return *trivial;
  if (const auto fast = Fast(function, argument)) return *fast;
  return Accurate(function, argument, nullptr);
}

std::optional<FastApproximation> SineCosineFastApproximation(Function function,
                                                             const ExtendedBits& x) {
  Argument argument;
  if (Trivial(function, x, argument)) return std::nullopt;
  return Approximate(function, argument);
}

std::optional<ExtendedBits> SineCosineFast(Function function, const ExtendedBits& x) {
  Argument argument;
  if (const auto trivial = Trivial(function, x, argument)) return *trivial;
  return Fast(function, argument);
}

ExtendedBits SineCosineAccurate(Function function, const ExtendedBits& x, int* levels) {
  Argument argument;
  if (levels != nullptr) *levels = 0;
  if (const auto trivial = Trivial(function, x, argument)) return *trivial;
  return Accurate(function, argument, levels);
}

}  // namespace newton::numerics::trig

namespace newton::numerics {

Extended Sine(Extended x) { return FromBits(trig::SineCosine(trig::Function::kSine, ToBits(x))); }

Extended Cosine(Extended x) {
  return FromBits(trig::SineCosine(trig::Function::kCosine, ToBits(x)));
}

}  // namespace newton::numerics
