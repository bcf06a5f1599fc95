// The item data of the equipment trees (the new performers tool's type tree, the performer
// editor's equipment tree, the new drill wizard): a non-owning pointer to one catalogue entry held
// by Gui for the program's lifetime. Also the one function that builds such a tree.
#pragma once

#include <vector>

#include <wx/treectrl.h>

class EquipmentTexture;

class EquipmentTextureData : public wxTreeItemData
{
public:
    EquipmentTextureData() = default;
    explicit EquipmentTextureData(EquipmentTexture* entry) : equipmentTexture(entry) {}
    EquipmentTexture* GetEquipmentTexture() const { return equipmentTexture; }
    void SetEquipmentTexture(EquipmentTexture* entry) { equipmentTexture = entry; }

    // Fills the emptied tree in one pass over the entries: a hidden root "All", the first root
    // names (unique by their translated text), a second-level item at the first meeting of each
    // second root name, and under the second-level item made last one leaf per (second root,
    // name) pair carrying the entry. Texts are translated. Returns the leaf whose untranslated
    // name equals instrument (the first one), or an invalid id.
    static wxTreeItemId PopulateTree(wxTreeCtrl* tree, const std::vector<EquipmentTexture*>& entries,
                                     const wxString& instrument = wxString());
    // The entry of a leaf, or null for another item.
    static EquipmentTexture* EntryOf(wxTreeCtrl* tree, const wxTreeItemId& item);

private:
    EquipmentTexture* equipmentTexture = nullptr;
};
