/*
 * Turns the equipment catalogue into a three-level tree and reads the chosen entry back from a
 * leaf. Only leaves carry item data, so a branch yields no entry.
 */
#include "tools/performers/EquipmentTextureData.h"

#include <set>
#include <utility>

#include "view/EquipmentTexture.h"

wxTreeItemId EquipmentTextureData::PopulateTree(wxTreeCtrl* tree, const std::vector<EquipmentTexture*>& entries,
                                                const wxString& instrument)
{
    wxTreeItemId matched;
    if (!tree)
        return matched;
    tree->DeleteAllItems();
    const wxTreeItemId root = tree->AddRoot(_("All"));
    std::vector<wxTreeItemId> firstLevel;
    std::set<wxString> secondRootsMet;
    std::set<std::pair<wxString, wxString>> leaves;
    wxTreeItemId currentSecond;
    for (EquipmentTexture* entry : entries)
    {
        if (!entry)
            continue;
        const wxString firstText = wxGetTranslation(entry->GetRoot1());
        wxTreeItemId first;
        // Matched by the shown text, so two root names with the same translation share one branch.
        for (const wxTreeItemId& item : firstLevel)
            if (tree->GetItemText(item) == firstText)
                first = item;
        if (!first.IsOk())
        {
            first = tree->AppendItem(root, firstText);
            firstLevel.push_back(first);
        }
        // The insert succeeds only at the first meeting of a second root. Leaves go under the
        // branch made last, so entries of one second root should stand together in the input.
        if (secondRootsMet.insert(entry->GetRoot2()).second)
            currentSecond = tree->AppendItem(first, wxGetTranslation(entry->GetRoot2()));
        if (!leaves.insert({entry->GetRoot2(), entry->GetName()}).second)
            continue;
        const wxTreeItemId leaf = tree->AppendItem(currentSecond, wxGetTranslation(entry->GetName()), -1, -1,
                                                   new EquipmentTextureData(entry));
        // Compared untranslated, so the match does not depend on the language; later matches are
        // ignored.
        if (!matched.IsOk() && !instrument.empty() && entry->GetName() == instrument)
            matched = leaf;
    }
    return matched;
}

EquipmentTexture* EquipmentTextureData::EntryOf(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    if (!tree || !item.IsOk() || tree->ItemHasChildren(item))
        return nullptr;
    auto* data = dynamic_cast<EquipmentTextureData*>(tree->GetItemData(item));
    return data ? data->GetEquipmentTexture() : nullptr;
}
