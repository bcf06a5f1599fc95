/*
 * Turns stored ISO text into a time, invalid when empty or unparsable.
 */
#include "foundation/RecentFileEntry.h"

wxDateTime RecentFileEntry::ParseTime(const wxString& text)
{
    wxDateTime parsed;
    if (text.empty() || !parsed.ParseISOCombined(text, 'T'))
        return wxDateTime();
    return parsed;
}
