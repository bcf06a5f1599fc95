// A performer's marker colour. A swap with the live colour on every HandleUndo.
#pragma once

#include <memory>
#include <string>

#include <wx/colour.h>

#include "undo/UndoAction.h"

class Performer;

class UAPerformerColour : public UndoAction
{
public:
    explicit UAPerformerColour(const std::shared_ptr<Performer>& performer);
    void HandleUndo() override;

private:
    wxColour colour;
    std::string name;
};
