/*
 * Works out control states, display texts and unique titles for a show's productions from values
 * or the show passed in, and keeps no state of its own. Only the naming of a new production
 * changes the show; the free-title search just queries it.
 */
#include "tools/show/ShowManagerRules.h"

#include <wx/intl.h>

#include "drill/ProductionInfo.h"

ShowManagerRules::Enables ShowManagerRules::Compute(const Situation& situation)
{
    Enables enables;
    const bool isLoaded = situation.loaded == situation.selected;
    enables.productionFields = isLoaded;
    enables.loadProduction = !isLoaded;
    // Rows count from 0: with 3 productions and row 2 selected, up is on and down is off, since 2
    // < 2 fails.
    enables.up = situation.selected >= 1;
    enables.down = situation.selected < situation.count - 1;
    enables.remove = situation.count >= 2;
    // A boundary-set copy reloads the loaded production from its file afterwards.
    const bool canReload = isLoaded && situation.loadedFile;
    enables.updateFirst = canReload && situation.selected >= 1 && situation.previousFile;
    enables.updateLast = canReload && situation.selected < situation.count - 1 && situation.nextFile;
    return enables;
}

wxString ShowManagerRules::ListEntry(int index, const wxString& title)
{
    return wxString::Format("%d", index + 1) + ": " + title;
}

wxString ShowManagerRules::SaveDateText(const wxDateTime& date)
{
    if (!date.IsValid())
        return _("Never");
    return date.Format("%Y.%m.%d ") + date.FormatTime();
}

wxString ShowManagerRules::MusicFileName(const wxString& path)
{
    // Both separators count on every platform, and a path that ends in one gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    return slash == wxString::npos ? path : path.substr(slash + 1);
}

bool ShowManagerRules::NameNewProduction(ProductionInfo& show, int index)
{
    if (index < 0 || index >= show.GetNumberOfSegments())
        return false;
    // Every production holds one title, so one of the first count + 1 numbers is free.
    for (int n = 1; n <= show.GetNumberOfSegments() + 1; ++n)
        if (show.SetSegmentTitle(_("Untitled") + wxString::Format("%d", n), index))
            return true;
    return false;
}

wxString ShowManagerRules::FreeNumberedTitle(const ProductionInfo& show, const wxString& title)
{
    // The loop needs no bound, because a show's finite titles run out: with "March(1)" taken,
    // "March" gives "March(2)".
    for (int n = 1;; ++n)
    {
        const wxString candidate = title + "(" + wxString::Format("%d", n) + ")";
        if (!show.HasSegmentTitled(candidate))
            return candidate;
    }
}
