// Records the performers' label font before it was changed.
#pragma once

#include <wx/font.h>

#include "undo/UndoAction.h"

class UAPerformerLabelFont : public UndoAction
{
public:
    explicit UAPerformerLabelFont(const wxFont& font);
    void Undo() override;
    void Redo() override;
};
