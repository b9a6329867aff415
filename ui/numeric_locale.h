#pragma once

#include <string>
#include <string_view>

namespace newton {

// The user's number settings on Linux are the C library's LC_NUMERIC, which
// the environment (LC_ALL, LC_NUMERIC, LANG) chooses and Qt's application
// object sets at start-up: its decimal separator, nl_langinfo(RADIXCHAR),
// as UTF-8. Qt's own locale data, which gives some locales a separator
// their system locale does not have, is not consulted.
std::string NumericLocaleSeparator();

// The first character of `bytes`, text in the locale `locale_name`'s
// character set (that of LC_NUMERIC), as UTF-8; empty where the bytes do not
// begin with a whole valid character of that set, where the character is
// not Unicode's, or where no such locale exists. The separator comes from
// the locale's files, which may hold anything.
std::string FirstCharacterAsUtf8(std::string_view bytes, const char* locale_name);

}  // namespace newton
