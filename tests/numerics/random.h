#pragma once

// Deterministic random choices for the tests, the oracles and the table of
// Run presses: the generator's output is fixed by the standard, and the
// mappings below do not depend on the library's distributions, so every
// build makes the same choices from the same seed.

#include <cstdint>
#include <random>

namespace newton::test {

using Random = std::mt19937_64;

// A number from 0 to bound - 1, each as likely: rejection keeps the choice
// exactly uniform.
inline std::uint64_t UniformBelow(Random& random, std::uint64_t bound) {
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t drawn = random();
  while (drawn >= limit) drawn = random();
  return drawn % bound;
}

// A number from low to high, both included.
inline long UniformIn(Random& random, long low, long high) {
  return low + static_cast<long>(UniformBelow(random, static_cast<std::uint64_t>(high - low) + 1));
}

}  // namespace newton::test
