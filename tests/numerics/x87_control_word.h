#pragma once

#include <cstdint>

// The x87 control word, read and loaded, for the tests that change the
// unit's precision behind the program's back.
namespace newton::test {

#if defined(__i386__) || defined(__x86_64__)
inline std::uint16_t ControlWord() {
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

inline void LoadControlWord(std::uint16_t control) { asm volatile("fldcw %0" : : "m"(control)); }
#endif

}  // namespace newton::test
