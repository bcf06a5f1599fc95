/*
 * Stores a text first, then notifies the observer, if any.
 */
#include "drill/SetListStatusTexts.h"

void SetListStatusTexts::SetText(Kind kind, const wxString& text)
{
    texts[kind] = text;
    if (observer)
        observer->OnStatusTextChanged(kind, text);
}
