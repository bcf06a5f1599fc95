// The registry behind the toggle toolbar's context hint: hint texts per context and modifier keys.
#pragma once

#include <map>

#include <wx/string.h>

class KeyHintRegistry
{
public:
    // Modifier-key code (the toolkit's modifier flags) to hint text.
    using HintTable = std::map<int, wxString>;
    using ContextTable = std::map<wxString, HintTable>;

    static KeyHintRegistry* Instance();
    static void DestroyInstance();

    KeyHintRegistry();

    // Makes a known context current with its text; an unknown context changes nothing.
    void SetContext(wxString context, wxString text);
    void ShowContext(wxString context);
    void SetToolContext(wxString toolName);

    // One line per hint, in code order: "n: key name: hint".
    wxString FormatHints(ContextTable::const_iterator entry) const;

    // The hint tables, filled by the toggle toolbar.
    ContextTable& GetContexts() { return contexts; }
    const wxString& GetCurrentText() const { return currentText; }
    // The context last made current; end of the table when none.
    ContextTable::const_iterator GetCurrentEntry() const { return currentEntry; }

    static wxString ModifierName(int code);

private:
    wxString currentText;
    ContextTable contexts;
    ContextTable::const_iterator currentEntry;
};
