// The text boxes' editors on the print-layout page: a hidden multi-line control a box's text is
// typed in, shown where the box stands while it is edited.
#pragma once

#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "foundation/TextBoxEditor.h"

class DrillTextCtrlObj;

// The window id of every text box's control.
constexpr int kTextBoxEditorId = 1250;

class PageTextBoxEditor : public TextBoxEditor
{
public:
    // Makes the control on page at rect in font, hidden.
    PageTextBoxEditor(wxWindow* page, const wxRect& rect, const wxFont& font);

    bool IsAlive() const override { return control.get() != nullptr; }
    wxString GetValue() const override;
    void SetValue(const wxString& text) override;
    void ChangeValue(const wxString& text) override;
    wxFont GetFont() const override;
    void Hide() override;

    wxTextCtrl* GetControl() const { return control.get(); }

private:
    // The page owns the control and may destroy it first.
    wxWeakRef<wxTextCtrl> control;
};

// The control a box is edited in while the page holds it; null otherwise.
wxTextCtrl* TextBoxControl(const DrillTextCtrlObj& box);
