/*
 * Sets the locale categories at start and keeps the resulting LC_CTYPE name in one static string,
 * to put it back after a later reset.
 */
#include "platform/ProcessLocale.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace zeq::locale
{
namespace processlocale_detail
{
std::string& ChosenCharacterLocale()
{
    static std::string chosen;
    return chosen;
}
} // namespace processlocale_detail

using processlocale_detail::ChosenCharacterLocale;

bool CharacterLocaleIsUtf8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::string CharacterLocale()
{
    const char* name = std::setlocale(LC_CTYPE, nullptr);
    return name != nullptr ? name : "";
}

void SetUpProcessLocale()
{
    if (std::setlocale(LC_ALL, "") == nullptr)
        std::setlocale(LC_ALL, "C");
    // Has to follow the LC_ALL call, which sets this category too.
    std::setlocale(LC_NUMERIC, "C");
    if (!CharacterLocaleIsUtf8())
    {
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
            std::setlocale(LC_CTYPE, "C.utf8");
    }
    // When both names are refused, the earlier locale stays in force and is what gets recorded.
    ChosenCharacterLocale() = CharacterLocale();
}

void RestoreCharacterLocale()
{
    // Still empty when SetUpProcessLocale has not run before.
    if (ChosenCharacterLocale().empty())
        ChosenCharacterLocale() = CharacterLocaleIsUtf8() ? CharacterLocale() : std::string("C.UTF-8");
    std::setlocale(LC_CTYPE, ChosenCharacterLocale().c_str());
}
} // namespace zeq::locale
