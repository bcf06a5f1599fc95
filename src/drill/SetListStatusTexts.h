// The status texts the set list writes: the set and count, the time and tempo, the performer
// information, the selection, the field position and the largest step. Each text is kept here and
// shown in the control the main window attached for it, when there is one.
#pragma once

#include <wx/string.h>

class wxWindow;

class SetListStatusTexts
{
public:
    enum Kind
    {
        kSetCount,
        kTime,
        kPerformerInfo,
        kSelection,
        kFieldPositionX,
        kFieldPositionY,
        kLargestStep,
        kKinds
    };

    // The control that shows the text; null detaches it.
    void SetControl(Kind kind, wxWindow* control) { controls[kind] = control; }
    wxWindow* GetControl(Kind kind) const { return controls[kind]; }
    bool HasControl(Kind kind) const { return controls[kind] != nullptr; }

    // Keeps the text and shows it in its control.
    void SetText(Kind kind, const wxString& text);
    const wxString& GetText(Kind kind) const { return texts[kind]; }

private:
    wxString texts[kKinds];
    wxWindow* controls[kKinds] = {};
};
