#include "platform/CNumericLocale.h"

#include <locale.h>

ScopedCNumericLocale::ScopedCNumericLocale()
{
    // The thread's current locale with only its numeric part replaced by "C".
    locale_t base = duplocale(uselocale(nullptr));
    if (base == nullptr)
        return;
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "C", base);
    if (numeric == nullptr)
    {
        freelocale(base);
        return;
    }
    _numeric = numeric;
    _previous = uselocale(numeric);
}

ScopedCNumericLocale::~ScopedCNumericLocale()
{
    if (_numeric == nullptr)
        return;
    uselocale(static_cast<locale_t>(_previous));
    freelocale(static_cast<locale_t>(_numeric));
}
