// The control a text box of the print-layout page is edited in. The page makes it
// (WindowServices::CreateTextBoxEditor) and owns the window behind it; a box and its copies share
// one editor. The page may close before the box goes: the editor then reports that it is gone and
// the box keeps its own text.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

class TextBoxEditor
{
public:
    virtual ~TextBoxEditor() = default;

    // False once the page has destroyed the control.
    virtual bool IsAlive() const = 0;
    virtual wxString GetValue() const = 0;
    // Sets the text with a change notification.
    virtual void SetValue(const wxString& text) = 0;
    // Sets the text without one.
    virtual void ChangeValue(const wxString& text) = 0;
    // The font the control shows its text in.
    virtual wxFont GetFont() const = 0;
    virtual void Hide() = 0;
};
