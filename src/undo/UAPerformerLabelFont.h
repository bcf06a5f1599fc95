// The performers' label font. A swap with the roster's font on every HandleUndo.
#pragma once

#include <wx/font.h>

#include "undo/UndoAction.h"

class UAPerformerLabelFont : public UndoAction
{
public:
    explicit UAPerformerLabelFont(const wxFont& font);
    void HandleUndo() override;

    const wxFont& GetFont() const { return font; }

private:
    wxFont font;
};
