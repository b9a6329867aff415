/*
 * Multiplies, shifts, compares and divides non-negative integers held as vectors of 64-bit limbs,
 * least significant first, whenever exact results need more than 128 bits. Powers of five come
 * from repeated single-limb multiply-adds using a table of 5^0 to 5^27. DivideWide divides a
 * 128-bit value by a 64-bit one, either with a single x86-64 instruction or as two 32-bit quotient
 * digits. Divide calls it for one-limb divisors and inside its long division. Divide and
 * ShiftRight report through a flag whether nonzero bits were lost. Each multiply and division step
 * keeps the rule of no zero top limb, which operator<=> and BitLength rely on.
 */
#include "core/big_unsigned.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace newton {

namespace {

constexpr unsigned kLargestFivePower = 27;  // 5^27 < 2^63
// powers[i] is 5^i for i from 0 to 27, so powers[3] is 125; each entry is built from the one
// before it at compile time.
constexpr std::array<std::uint64_t, kLargestFivePower + 1> kFivePowers = [] {
  std::array<std::uint64_t, kLargestFivePower + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

}  // namespace

std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                         std::uint64_t& remainder) {
#if defined(NEWTON_HAS_INT128) && defined(__x86_64__)
  std::uint64_t quotient = 0;
  // divq divides rdx:rax by the operand and leaves the quotient in rax and the remainder in rdx;
  // the quotient fits 64 bits only because high is below divisor.
  asm("divq %[divisor]"
      : "=a"(quotient), "=d"(remainder)
      : [divisor] "rm"(divisor), "a"(low), "d"(high)
      : "cc");
  return quotient;
#else
  // Hacker's Delight's divlu: normalize so the divisor's top bit is set,
  // then find two 32-bit quotient digits, each estimated from the top digits
  // and corrected at most twice.
  constexpr std::uint64_t kBase = 1ULL << 32U;
  const int shift = CountLeadingZeros(divisor);
  divisor <<= static_cast<unsigned>(shift);
  const std::uint64_t divisor_high = divisor >> 32U;
  const std::uint64_t divisor_low = divisor & 0xFFFF'FFFFU;
  // Shifting both operands left by shift keeps the quotient and scales the remainder by 2^shift,
  // which the final shift undoes; shift 0 is handled apart because low >> 64 is not a valid shift.
  const std::uint64_t top = shift == 0 ? high
                                       : (high << static_cast<unsigned>(shift)) |
                                             (low >> static_cast<unsigned>(64 - shift));
  const std::uint64_t bottom = low << static_cast<unsigned>(shift);
  const std::uint64_t bottom_high = bottom >> 32U;
  const std::uint64_t bottom_low = bottom & 0xFFFF'FFFFU;

  std::uint64_t q1 = top / divisor_high;
  std::uint64_t rest = top - q1 * divisor_high;
  // q1 is estimated from the top divisor digit alone and can be too large; each pass lowers it and
  // adds that digit back to rest, and once rest reaches 2^32 the test can no longer succeed.
  while (q1 >= kBase || q1 * divisor_low > ((rest << 32U) | bottom_high)) {
    --q1;
    rest += divisor_high;
    if (rest >= kBase) break;
  }
  // The terms wrap modulo 2^64, but the partial remainder they form is below the divisor, so
  // middle comes out exact.
  const std::uint64_t middle = (top << 32U) + bottom_high - q1 * divisor;
  std::uint64_t q0 = middle / divisor_high;
  rest = middle - q0 * divisor_high;
  while (q0 >= kBase || q0 * divisor_low > ((rest << 32U) | bottom_low)) {
    --q0;
    rest += divisor_high;
    if (rest >= kBase) break;
  }
  remainder = ((middle << 32U) + bottom_low - q0 * divisor) >> static_cast<unsigned>(shift);
  return (q1 << 32U) | q0;
#endif
}

BigUnsigned::BigUnsigned(std::uint64_t value) {
  if (value != 0) limbs_.push_back(value);
}

BigUnsigned::BigUnsigned(U128 value) {
  limbs_ = {value.low, value.high};
  Trim();
}

BigUnsigned BigUnsigned::PowerOfFive(unsigned exponent) {
  BigUnsigned power(1);
  power.MultiplyByPowerOfFive(exponent);
  return power;
}

int BigUnsigned::BitLength() const {
  if (limbs_.empty()) return 0;
  return static_cast<int>(limbs_.size()) * 64 - CountLeadingZeros(limbs_.back());
}

void BigUnsigned::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

namespace {

// a * b + c + d, which always fits 128 bits.
inline U128 MultiplyAddAdd(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
#ifdef NEWTON_HAS_INT128
  __extension__ using Wide = unsigned __int128;  // __extension__: no pedantic warning
  const Wide sum = static_cast<Wide>(a) * b + c + d;
  return {static_cast<std::uint64_t>(sum >> 64U), static_cast<std::uint64_t>(sum)};
#else
  const U128 product = MultiplyWide(a, b);
  unsigned carry_c = 0;
  unsigned carry_d = 0;
  const std::uint64_t low = AddWithCarry(product.low, c, 0, carry_c);
  const std::uint64_t sum = AddWithCarry(low, d, 0, carry_d);
  return {product.high + carry_c + carry_d, sum};
#endif
}

}  // namespace

void BigUnsigned::MultiplyAdd(std::uint64_t factor, std::uint64_t addend) {
  std::uint64_t carry = addend;
  for (std::uint64_t& limb : limbs_) {
    const U128 sum = MultiplyAddAdd(limb, factor, carry, 0);
    limb = sum.low;
    carry = sum.high;
  }
  // Example: the single limb 2^64 - 1 times 2 plus 0 leaves the limb 2^64 - 2 and a carry of 1,
  // which becomes a new top limb.
  if (carry != 0) limbs_.push_back(carry);
  // Needed when factor is 0: every limb becomes zero and is dropped, leaving the empty zero.
  Trim();
}

void BigUnsigned::Multiply(const BigUnsigned& factor) {
  if (limbs_.empty() || factor.limbs_.empty()) {
    limbs_.clear();
    return;
  }
  // Schoolbook product: row i adds limbs_[i] times the factor into product starting at limb i, and
  // the two sizes together bound the result's length.
  std::vector<std::uint64_t> product(limbs_.size() + factor.limbs_.size(), 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < factor.limbs_.size(); ++j) {
      const U128 sum = MultiplyAddAdd(limbs_[i], factor.limbs_[j], product[i + j], carry);
      product[i + j] = sum.low;
      carry = sum.high;
    }
    product[i + factor.limbs_.size()] = carry;
  }
  limbs_ = std::move(product);
  Trim();
}

void BigUnsigned::MultiplyByPowerOfFive(unsigned exponent) {
  // One pass per factor 5^27: with schoolbook products, squaring up a large
  // power would cost more than this.
  while (exponent >= kLargestFivePower) {
    MultiplyAdd(kFivePowers[kLargestFivePower], 0);
    exponent -= kLargestFivePower;
  }
  // Example: exponent 30 multiplies once by 5^27, then by 5^3 = 125.
  if (exponent != 0) MultiplyAdd(kFivePowers[exponent], 0);
}

void BigUnsigned::ShiftLeft(unsigned bits) {
  if (limbs_.empty()) return;
  // Example: bits 70 gives one whole limb and a part of 6 bits; the part is shifted through the
  // limbs first, then one zero limb is inserted at the bottom.
  const std::size_t whole = bits / 64;
  const unsigned part = bits % 64;
  if (part != 0) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
      const std::uint64_t next = limb >> (64 - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), whole, 0);
}

U128 BigUnsigned::ShiftRight(int bits, bool& inexact) const {
  inexact = false;
  if (bits < 0) {
    BigUnsigned shifted = *this;
    shifted.ShiftLeft(static_cast<unsigned>(-bits));
    return shifted.ShiftRight(0, inexact);
  }
  const auto whole = static_cast<std::size_t>(bits) / 64;
  const auto part = static_cast<unsigned>(bits) % 64;
  // Whole limbs below the result are dropped, and so are the low part bits of limb whole, which
  // survive the left shift by 64 - part only when they are nonzero.
  for (std::size_t i = 0; i < whole && i < limbs_.size(); ++i) inexact = inexact || limbs_[i] != 0;
  if (part != 0 && whole < limbs_.size()) {
    inexact = inexact || (limbs_[whole] << (64 - part)) != 0;
  }
  // Limbs past the top read as zero, so shifting beyond the value's length yields 0.
  const auto limb = [&](std::size_t i) { return i < limbs_.size() ? limbs_[i] : 0; };
  std::uint64_t low = limb(whole);
  std::uint64_t high = limb(whole + 1);
  std::uint64_t above = limb(whole + 2);
  if (part != 0) {
    low = (low >> part) | (high << (64 - part));
    high = (high >> part) | (above << (64 - part));
  }
  return {high, low};
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
  // With no zero top limbs, more limbs always means a larger value; otherwise the first differing
  // limb from the top decides.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

U128 BigUnsigned::Divide(const BigUnsigned& dividend, const BigUnsigned& divisor, bool& inexact) {
  if (dividend < divisor) {
    inexact = !dividend.IsZero();
    return {};
  }
  const std::size_t n = divisor.limbs_.size();
  if (n == 1) {
    // Short division, most significant limb first.
    std::vector<std::uint64_t> quotient(dividend.limbs_.size(), 0);
    std::uint64_t remainder = 0;
    // remainder stays below the one-limb divisor, which is what DivideWide requires of high.
    for (std::size_t i = dividend.limbs_.size(); i-- > 0;) {
      quotient[i] = DivideWide(remainder, dividend.limbs_[i], divisor.limbs_[0], remainder);
    }
    inexact = remainder != 0;
    return {quotient.size() > 1 ? quotient[1] : 0, quotient[0]};
  }

  // Knuth's algorithm D in base 2^64: normalize so that the divisor's top
  // limb has its top bit set; then each quotient limb, estimated from the
  // top two limbs of the running remainder and the top limb of the divisor,
  // is at most two too large after the test on the divisor's second limb,
  // and at most one after it, which the add-back corrects.
  const auto shift = static_cast<unsigned>(CountLeadingZeros(divisor.limbs_.back()));
  // Both operands are shifted by the divisor's leading-zero count, so v keeps n limbs with its top
  // bit set and the quotient is unchanged.
  BigUnsigned v = divisor;
  BigUnsigned u = dividend;
  v.ShiftLeft(shift);
  u.ShiftLeft(shift);
  std::vector<std::uint64_t>& un = u.limbs_;
  const std::vector<std::uint64_t>& vn = v.limbs_;
  // When the shift added no limb, a zero top limb is appended, so u has one limb more than the
  // dividend and the first step has a top digit; there are m + 1 steps.
  if (un.size() == dividend.limbs_.size()) un.push_back(0);
  const std::size_t m = un.size() - n - 1;
  std::array<std::uint64_t, 2> quotient{};
  for (std::size_t j = m + 1; j-- > 0;) {
    std::uint64_t estimate = 0;
    std::uint64_t rest = 0;
    bool rest_overflows = false;
    // The running remainder is below v, so un[j + n] can at most equal vn[n - 1]; DivideWide
    // cannot take that, and the estimate becomes the largest limb with rest formed directly.
    if (un[j + n] >= vn[n - 1]) {
      estimate = ~0ULL;
      // rest = un[j+n]*2^64 + un[j+n-1] - estimate*vn[n-1]
      //      = un[j+n-1] + vn[n-1] (since un[j+n] == vn[n-1] here).
      rest = un[j + n - 1] + vn[n - 1];
      rest_overflows = rest < vn[n - 1];
    } else {
      estimate = DivideWide(un[j + n], un[j + n - 1], vn[n - 1], rest);
    }
    while (!rest_overflows) {
      const U128 check = MultiplyWide(estimate, vn[n - 2]);
      // Stops once estimate * vn[n - 2] is at most rest * 2^64 + un[j + n - 2]; an overflowed rest
      // ends the loop because the test could not fail.
      if (check.high < rest || (check.high == rest && check.low <= un[j + n - 2])) break;
      --estimate;
      const std::uint64_t before = rest;
      rest += vn[n - 1];
      rest_overflows = rest < before;
    }
    // un[j..j+n] -= estimate * vn
    std::uint64_t carry = 0;
    unsigned borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const U128 product = MultiplyWide(estimate, vn[i]);
      unsigned carry_out = 0;
      const std::uint64_t low = AddWithCarry(product.low, carry, 0, carry_out);
      carry = product.high + carry_out;
      un[i + j] = SubtractWithBorrow(un[i + j], low, borrow, borrow);
    }
    un[j + n] = SubtractWithBorrow(un[j + n], carry, borrow, borrow);
    // A final borrow means the estimate was one too large, so v is added back; the carry out of
    // the top limb wraps un[j + n] back and cancels the borrow.
    if (borrow != 0) {
      --estimate;
      unsigned add_carry = 0;
      for (std::size_t i = 0; i < n; ++i) {
        un[i + j] = AddWithCarry(un[i + j], vn[i], add_carry, add_carry);
      }
      un[j + n] += add_carry;
    }
    if (j < quotient.size()) quotient[j] = estimate;
  }
  // The low n limbs of u hold the remainder times 2^shift, which is nonzero exactly when the
  // remainder is.
  inexact = std::any_of(un.begin(), un.begin() + static_cast<std::ptrdiff_t>(n),
                        [](std::uint64_t limb) { return limb != 0; });
  return {quotient[1], quotient[0]};
}

}  // namespace newton
