// Escape closes a dialog as its close box does: the toolkit's own Escape handling only presses a
// Cancel or OK button, which the program's skinned dialogs do not have.
#pragma once

#include <wx/dialog.h>

inline void CloseOnEscape(wxDialog& dialog)
{
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            dialog.Close();
        else
            event.Skip();
    });
}
