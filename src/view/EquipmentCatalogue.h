// The equipment catalogue that the Gui reads from "bitmaps/Equipment/Equipment.cfg": the list of
// EquipmentTexture entries in file order, with the lookups by id, name and figure.
//
// The file is lines of key = value (KeyValueLineReader). An entry runs from its "DrillEnum" line
// to its "height" line; "name", "path" (ignored), "materialPath", "root1", "root2" and "scale" may
// come between them in any order, "scale" before "width" and "height". Any other key, a key
// before the first "DrillEnum", an empty value or a line without "=" stops the reading with
// "<path>(<line>): Invalid syntax."; the entries completed so far stay.
#pragma once

#include <vector>

#include <wx/string.h>

class EquipmentTexture;

class EquipmentCatalogue
{
public:
    EquipmentCatalogue() = default;
    EquipmentCatalogue(const EquipmentCatalogue&) = delete;
    EquipmentCatalogue& operator=(const EquipmentCatalogue&) = delete;
    ~EquipmentCatalogue();

    // Reads the file and appends its entries. A missing file adds nothing.
    void Read(const wxString& path);
    // Deletes every entry.
    void Clear();

    // The entries in file order; the catalogue owns them.
    std::vector<EquipmentTexture*>& GetEntries() { return _entries; }
    // The first entry with that id / exactly that name, or null.
    EquipmentTexture* GetById(int id) const;
    EquipmentTexture* GetByName(const wxString& name) const;
    // The name of the entry with that id, "None" when there is none.
    wxString GetName(int id) const;
    // The id of the entry with that name, 0 when there is none.
    int GetId(const wxString& name) const;
    // The entries of a figure in catalogue order: ids below 2000 for "James", above 2000 for
    // "Sally", none for any other figure.
    std::vector<EquipmentTexture*> GetForModel(const wxString& model) const;

private:
    std::vector<EquipmentTexture*> _entries;
};
