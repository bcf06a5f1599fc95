// The process's C locale: the user's, except LC_CTYPE, which is a UTF-8 locale (the user's when it
// is UTF-8, else C.UTF-8) so that narrow UTF-8 text converts, and LC_NUMERIC, which is "C" so that
// numbers in files read and write with a dot whatever the user's language.
#pragma once

#include <string>

namespace zeq::locale
{
// Sets the categories as above; called first thing at start.
void SetUpProcessLocale();
// After something reset the whole locale (a language switch): LC_CTYPE back to the UTF-8 locale
// chosen at start, the rest stays "C".
void RestoreCharacterLocale();
// The LC_CTYPE locale in force, and whether it converts UTF-8.
std::string CharacterLocale();
bool CharacterLocaleIsUtf8();
} // namespace zeq::locale
