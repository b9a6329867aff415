/*
 * Implements the arbitrary-size natural number on a vector of 64-bit limbs, least significant
 * first, trimming high zero limbs wherever an operation can leave them, so that comparison and
 * IsZero can rely on the limb count. Additions, subtractions, shifts and single-limb products and
 * quotients work in place limb by limb with a carry or borrow. MultiplyAddAdd is the double-width
 * step that the products and MultiplyAdd are built on. Divide and DivideToWide shift the divisor
 * until its top bit is set, shift the dividend as far with one spare limb, and hand both to
 * DivideNormalized. Divide keeps every quotient limb and unshifts the remainder; DivideToWide
 * keeps the low two quotient limbs and only whether the remainder is zero.
 */
#include "numerics/natural.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace newton::numerics {

// Zero has no limbs, so nothing is pushed for it.
Natural::Natural(std::uint64_t value) {
  if (value != 0) limbs_.push_back(value);
}

Natural::Natural(U128 value) {
  // Both halves are stored and Trim drops a zero high half: 5 becomes {5}, zero becomes empty.
  limbs_ = {value.low, value.high};
  Trim();
}

Natural Natural::PowerOfTwo(int exponent) {
  Natural power;
  // exponent / 64 zero limbs below a top limb holding the one bit: exponent 70 gives two limbs
  // with 2^6 in the second, that is 2^70.
  power.limbs_.assign(static_cast<std::size_t>(exponent / 64) + 1, 0);
  power.limbs_.back() = std::uint64_t{1} << static_cast<unsigned>(exponent % 64);
  return power;
}

Natural Natural::PowerOfFive(unsigned exponent) {
  Natural power(1);
  power.MultiplyByPowerOfFive(exponent);
  return power;
}

int Natural::BitLength() const {
  if (limbs_.empty()) return 0;
  // Relies on a non-zero top limb: limbs {x, 1} give 2 * 64 - 63 = 65 bits.
  return static_cast<int>(limbs_.size()) * 64 - CountLeadingZeros(limbs_.back());
}

bool Natural::Bit(int index) const {
  if (index < 0) return false;
  // Limb reads 0 past the top, so large indices need no bounds check.
  return ((Limb(static_cast<std::size_t>(index) / 64) >> static_cast<unsigned>(index % 64)) & 1U) !=
         0;
}

void Natural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

Natural Natural::LowBits(int bits) const {
  const auto count = static_cast<unsigned>(bits);
  const std::size_t whole = count / 64;
  const unsigned part = count % 64;
  // A value with no more limbs than whole is already below 2^bits.
  if (whole >= limbs_.size()) return *this;
  Natural low;
  low.limbs_.assign(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole) + 1);
  // With part 0 the mask is 0 and clears the extra copied limb, which Trim then drops: bits 64
  // keeps only limb 0.
  low.limbs_.back() &= (std::uint64_t{1} << part) - 1;
  low.Trim();
  return low;
}

U128 Natural::ShiftRightToWide(int bits, bool& inexact) const {
  inexact = false;
  // A left shift drops nothing, so the zero-count call reports inexact false.
  if (bits < 0) return (*this << -bits).ShiftRightToWide(0, inexact);
  const auto whole = static_cast<std::size_t>(bits) / 64;
  const auto part = static_cast<unsigned>(bits) % 64;
  for (std::size_t i = 0; i < whole && i < limbs_.size(); ++i) inexact = inexact || limbs_[i] != 0;
  // Only the low part bits of limb whole fall below the cut; skipping part 0 avoids shifting by
  // 64.
  if (part != 0 && whole < limbs_.size()) {
    inexact = inexact || (limbs_[whole] << (64 - part)) != 0;
  }
  // Limb gives 0 beyond the top; because the result is below 2^128, bits above limb whole + 2 are
  // zero.
  std::uint64_t low = Limb(whole);
  std::uint64_t high = Limb(whole + 1);
  if (part != 0) {
    low = (low >> part) | (high << (64 - part));
    high = (high >> part) | (Limb(whole + 2) << (64 - part));
  }
  return {high, low};
}

Natural& Natural::operator+=(const Natural& addend) {
  // The sum has at least as many limbs as the longer operand.
  if (limbs_.size() < addend.limbs_.size()) limbs_.resize(addend.limbs_.size(), 0);
  unsigned carry = 0;
  std::size_t i = 0;
  for (; i < addend.limbs_.size(); ++i) {
    limbs_[i] = AddWithCarry(limbs_[i], addend.limbs_[i], carry, carry);
  }
  // The carry moves up only while it is set, so a short addend costs only its own length.
  for (; carry != 0 && i < limbs_.size(); ++i) limbs_[i] = AddWithCarry(limbs_[i], 0, carry, carry);
  if (carry != 0) limbs_.push_back(carry);
  return *this;
}

// Because the subtrahend does not exceed the value, it has no more limbs and no borrow leaves the
// top; Trim drops high limbs that became zero, as in 2^64 - 1, which leaves {2^64 - 1, 0}.
Natural& Natural::operator-=(const Natural& subtrahend) {
  unsigned borrow = 0;
  std::size_t i = 0;
  for (; i < subtrahend.limbs_.size(); ++i) {
    limbs_[i] = SubtractWithBorrow(limbs_[i], subtrahend.limbs_[i], borrow, borrow);
  }
  for (; borrow != 0 && i < limbs_.size(); ++i) {
    limbs_[i] = SubtractWithBorrow(limbs_[i], 0, borrow, borrow);
  }
  Trim();
  return *this;
}

namespace {

// a * b + c + d, which always fits 128 bits.
inline U128 MultiplyAddAdd(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
#ifdef NEWTON_HAS_INT128
  __extension__ using Wide = unsigned __int128;  // __extension__: no pedantic warning
  // (2^64 - 1)^2 + 2 (2^64 - 1) = 2^128 - 1, so the sum cannot wrap.
  const Wide sum = static_cast<Wide>(a) * b + c + d;
  return {static_cast<std::uint64_t>(sum >> 64U), static_cast<std::uint64_t>(sum)};
#else
  const U128 product = MultiplyWide(a, b);
  unsigned carry_c = 0;
  unsigned carry_d = 0;
  const std::uint64_t low = AddWithCarry(product.low, c, 0, carry_c);
  const std::uint64_t sum = AddWithCarry(low, d, 0, carry_d);
  // By that bound the two carries never overflow the high half.
  return {product.high + carry_c + carry_d, sum};
#endif
}

}  // namespace

void Natural::AssignProduct(const Natural& a, const Natural& b) {
  // Clearing first is why a and b must not be this number.
  limbs_.clear();
  if (a.limbs_.empty() || b.limbs_.empty()) return;
  limbs_.resize(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // Row i adds a[i] * b into limbs i to i + n - 1, carrying the high halves along.
      const U128 sum = MultiplyAddAdd(a.limbs_[i], b.limbs_[j], limbs_[i + j], carry);
      limbs_[i + j] = sum.low;
      carry = sum.high;
    }
    // No earlier row reached limb i + n, so it still holds 0 and is assigned, not added to.
    limbs_[i + b.limbs_.size()] = carry;
  }
  // The top limb may be 0: 1 * 1 fills {1, 0}.
  Trim();
}

Natural& Natural::operator*=(const Natural& factor) {
  Natural product;
  // A temporary because AssignProduct must not write over its own operands.
  product.AssignProduct(*this, factor);
  return *this = std::move(product);
}

void Natural::MultiplyAdd(std::uint64_t factor, std::uint64_t addend) {
  // Starting the carry at addend adds it in the first step; for zero the loop is skipped and the
  // addend alone is pushed if non-zero.
  std::uint64_t carry = addend;
  for (std::uint64_t& limb : limbs_) {
    const U128 sum = MultiplyAddAdd(limb, factor, carry, 0);
    limb = sum.low;
    carry = sum.high;
  }
  if (carry != 0) limbs_.push_back(carry);
  // A factor of 0 leaves zero limbs.
  Trim();
}

void Natural::MultiplyByPowerOfFive(unsigned exponent) {
  // One pass per factor 5^27: with schoolbook products, squaring up a large
  // power would cost more than this.
  while (exponent >= kLargestFivePower) {
    // Exponent 60 runs two passes of 5^27 and then one of 5^6.
    MultiplyAdd(kFivePowers[kLargestFivePower], 0);
    exponent -= kLargestFivePower;
  }
  if (exponent != 0) MultiplyAdd(kFivePowers[exponent], 0);
}

std::uint64_t Natural::DivideSmall(std::uint64_t divisor) {
  std::uint64_t remainder = 0;  // below the divisor, so each step's quotient fits a limb
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    // From the top limb down, each step divides remainder * 2^64 + limb.
    limbs_[i] = DivideWide(remainder, limbs_[i], divisor, remainder);
  }
  Trim();
  return remainder;
}

// The shifts divide their counts as unsigned numbers: counts are never
// negative, and signed division would cost a correction on every call.

Natural& Natural::operator<<=(int bits) {
  // Zero stays empty: inserting limbs below it would leave high zeros.
  if (limbs_.empty()) return *this;
  const auto count = static_cast<unsigned>(bits);
  const std::size_t whole = count / 64;
  const unsigned part = count % 64;
  // Skipping part 0 avoids a shift by 64; the bits pushed out of each limb go into the next, and a
  // non-zero final carry becomes the new top.
  if (part != 0) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
      const std::uint64_t next = limb >> (64 - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  // The whole-limb part is zero limbs inserted at the bottom: 65 bits is a 1-bit shift followed by
  // one zero limb.
  limbs_.insert(limbs_.begin(), whole, 0);
  return *this;
}

Natural& Natural::operator>>=(int bits) {
  const auto count = static_cast<unsigned>(bits);
  const std::size_t whole = count / 64;
  const unsigned part = count % 64;
  if (whole >= limbs_.size()) {
    limbs_.clear();
    return *this;
  }
  const std::size_t size = limbs_.size() - whole;
  for (std::size_t i = 0; i < size; ++i) {
    std::uint64_t limb = limbs_[i + whole] >> part;
    // Each new limb joins the high bits of limb i + whole with the low part bits of the next; part
    // 0 is guarded against a shift by 64.
    if (part != 0 && i + whole + 1 < limbs_.size()) limb |= limbs_[i + whole + 1] << (64U - part);
    limbs_[i] = limb;
  }
  limbs_.resize(size);
  Trim();
  return *this;
}

void Natural::AssignShiftedRight(const Natural& value, int bits) {
  const auto count = static_cast<unsigned>(bits);
  const std::size_t whole = count / 64;
  limbs_.clear();
  // Copies only the limbs that survive the whole-limb shift, then shifts the rest by the remaining
  // bits.
  if (whole >= value.limbs_.size()) return;
  limbs_.assign(value.limbs_.begin() + static_cast<std::ptrdiff_t>(whole), value.limbs_.end());
  *this >>= static_cast<int>(count % 64);
}

std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
  // With no high zero limbs, the longer number is the larger one.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

namespace {

// Knuth's algorithm D in base 2^64 on a normalized divisor vn (at least two
// limbs, the top one's top bit set) and the dividend un shifted as much, with
// one limb more: each quotient limb, estimated from the top two limbs of the
// running remainder and the top limb of the divisor, is at most two too
// large after the test on the divisor's second limb, and at most one after
// it, which the add-back corrects. Hands each quotient limb to store(j,
// limb), most significant first, and leaves the remainder, still shifted, in
// the low limbs of un.
template <typename Store>
void DivideNormalized(std::vector<std::uint64_t>& un, const std::vector<std::uint64_t>& vn,
                      Store&& store) {
  const std::size_t n = vn.size();
  const std::size_t m = un.size() - n - 1;
  // m + 1 quotient limbs, found from the most significant down.
  for (std::size_t j = m + 1; j-- > 0;) {
    std::uint64_t estimate = 0;
    std::uint64_t rest = 0;
    bool rest_overflows = false;
    // The running remainder stays below the divisor, so its top limb cannot exceed vn[n - 1]; when
    // they are equal, DivideWide would overflow and the estimate is 2^64 - 1.
    if (un[j + n] >= vn[n - 1]) {
      estimate = ~0ULL;
      // rest = un[j+n]*2^64 + un[j+n-1] - estimate*vn[n-1]
      //      = un[j+n-1] + vn[n-1] (since un[j+n] == vn[n-1] here).
      rest = un[j + n - 1] + vn[n - 1];
      rest_overflows = rest < vn[n - 1];
    } else {
      estimate = DivideWide(un[j + n], un[j + n - 1], vn[n - 1], rest);
    }
    // Lowers the estimate while estimate * vn[n - 2] exceeds rest * 2^64 + un[j + n - 2]; once
    // rest reaches 2^64 that test cannot hold.
    while (!rest_overflows) {
      const U128 check = MultiplyWide(estimate, vn[n - 2]);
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
    // A final borrow means the estimate was one too large: the divisor is added back once, and the
    // wrap of the top limb cancels the borrow.
    if (borrow != 0) {
      --estimate;
      unsigned add_carry = 0;
      for (std::size_t i = 0; i < n; ++i) {
        un[i + j] = AddWithCarry(un[i + j], vn[i], add_carry, add_carry);
      }
      un[j + n] += add_carry;
    }
    store(j, estimate);
  }
}

}  // namespace

Natural Natural::Divide(const Natural& dividend, const Natural& divisor, Natural& remainder) {
  // A quotient of 0 also covers a zero dividend.
  if (dividend < divisor) {
    remainder = dividend;
    return {};
  }
  if (divisor.limbs_.size() == 1) {
    Natural quotient = dividend;
    remainder = Natural(quotient.DivideSmall(divisor.limbs_[0]));
    return quotient;
  }
  const int shift = CountLeadingZeros(divisor.limbs_.back());
  const Natural v = divisor << shift;
  Natural u = dividend << shift;
  // DivideNormalized needs one limb more than the dividend, which the shift adds only when it
  // carries out of the top limb.
  if (u.limbs_.size() == dividend.limbs_.size()) u.limbs_.push_back(0);
  Natural quotient;
  // One quotient limb for each of the m + 1 steps.
  quotient.limbs_.assign(u.limbs_.size() - v.limbs_.size(), 0);
  DivideNormalized(u.limbs_, v.limbs_,
                   [&](std::size_t j, std::uint64_t limb) { quotient.limbs_[j] = limb; });
  quotient.Trim();
  // The remainder, still shifted, sits in the low n limbs.
  u.limbs_.resize(v.limbs_.size());
  u.Trim();
  remainder = std::move(u >>= shift);
  return quotient;
}

U128 Natural::DivideToWide(const Natural& dividend, const Natural& divisor, bool& inexact) {
  if (dividend < divisor) {
    inexact = !dividend.IsZero();
    return {};
  }
  std::array<std::uint64_t, 2> quotient{};
  const auto store = [&](std::size_t j, std::uint64_t limb) {
    // The quotient is below 2^128, so the limbs from index 2 up are zero and can be dropped.
    if (j < quotient.size()) quotient[j] = limb;
  };
  if (divisor.limbs_.size() == 1) {
    // Short division, most significant limb first.
    std::uint64_t remainder = 0;
    for (std::size_t i = dividend.limbs_.size(); i-- > 0;) {
      store(i, DivideWide(remainder, dividend.limbs_[i], divisor.limbs_[0], remainder));
    }
    inexact = remainder != 0;
    return {quotient[1], quotient[0]};
  }
  const int shift = CountLeadingZeros(divisor.limbs_.back());
  const Natural v = divisor << shift;
  Natural u = dividend << shift;
  if (u.limbs_.size() == dividend.limbs_.size()) u.limbs_.push_back(0);
  DivideNormalized(u.limbs_, v.limbs_, store);
  // The shift does not change whether the remainder is zero, so the low n limbs are only tested
  // for a non-zero one.
  inexact =
      std::any_of(u.limbs_.begin(), u.limbs_.begin() + static_cast<std::ptrdiff_t>(v.limbs_.size()),
                  [](std::uint64_t limb) { return limb != 0; });
  return {quotient[1], quotient[0]};
}

}  // namespace newton::numerics
