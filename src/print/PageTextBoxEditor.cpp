#include "print/PageTextBoxEditor.h"

#include "drill/DrillTextCtrlObj.h"

PageTextBoxEditor::PageTextBoxEditor(wxWindow* page, const wxRect& rect, const wxFont& font)
{
    auto* made = new wxTextCtrl(page, kTextBoxEditorId, wxString(), rect.GetPosition(), rect.GetSize(),
                                wxSIMPLE_BORDER | wxTE_RICH | wxTE_MULTILINE | wxTE_NO_VSCROLL, wxDefaultValidator,
                                wxS("text"));
    control = made;
    made->SetFont(font);
    made->Hide();
}

wxString PageTextBoxEditor::GetValue() const
{
    return control ? control->GetValue() : wxString();
}

void PageTextBoxEditor::SetValue(const wxString& text)
{
    if (control)
        control->SetValue(text);
}

void PageTextBoxEditor::ChangeValue(const wxString& text)
{
    if (control)
        control->ChangeValue(text);
}

wxFont PageTextBoxEditor::GetFont() const
{
    return control ? control->GetFont() : wxFont();
}

void PageTextBoxEditor::Hide()
{
    if (control)
        control->Hide();
}

wxTextCtrl* TextBoxControl(const DrillTextCtrlObj& box)
{
    auto* editor = dynamic_cast<PageTextBoxEditor*>(box.GetEditor());
    return editor ? editor->GetControl() : nullptr;
}
