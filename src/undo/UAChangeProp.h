// The prop a prop performer carries. A swap with the live prop on every HandleUndo, only while the
// live prop is of the same kind (single or multi) as the stored one.
#pragma once

#include <memory>

#include <wx/string.h>

#include "undo/UndoAction.h"

class PropBase;

class UAChangeProp : public UndoAction
{
public:
    UAChangeProp(const wxString& performerName, const PropBase* prop);
    ~UAChangeProp() override;
    void HandleUndo() override;

private:
    wxString performerName;
    std::unique_ptr<PropBase> stored;
    bool storedMulti = false;
};
