/*
 * Compares two drill locations field by field and builds a location's display text from the labels
 * in the shared set list.
 */
#include "tools/show/StretchRange.h"

#include <wx/translation.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"

namespace zeq::stretch
{
bool SameSubsetAndCount(const DrillLocation& a, const DrillLocation& b)
{
    return a.GetSet() == b.GetSet() && a.GetSubset() == b.GetSubset() && a.GetCount() == b.GetCount();
}

wxString LocationText(int set, int subset)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    wxString text = _("Set ") + sets->GetSetLabel(set, 0);
    // Subset 0 is named by its set's label alone.
    if (subset > 0)
        text += sets->GetSubsetLabel(set, subset, true);
    return text;
}
} // namespace zeq::stretch
