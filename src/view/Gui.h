// The field view's resource and field manager: textures, field types, grid, numbers, scenery,
// the model control and the equipment table. Created on first use by its instance accessor.
#pragma once

#include <wx/string.h>

class Gui
{
public:
    static Gui* GetInstance();

    // The id of the equipment-table entry with that name; 0 when there is none.
    int GetEquipmentTextureId(const wxString& name);
    // The name of the equipment-table entry with that id; "None" when there is none.
    wxString GetEquipmentTextureName(int id);

private:
    Gui() = default;
};

inline Gui* GetGui()
{
    return Gui::GetInstance();
}
