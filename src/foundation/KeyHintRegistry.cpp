/*
 * Keeps a single registry of hint texts by context, created on first use, and turns a context's
 * hints into numbered lines. SetContext remembers the current context as an iterator into the
 * context map beside its text. That iterator stays usable while its entry is not erased, even when
 * other contexts are added.
 */
#include "foundation/KeyHintRegistry.h"

namespace keyhint_detail
{
KeyHintRegistry* registry = nullptr;
}

KeyHintRegistry* KeyHintRegistry::Instance()
{
    if (!keyhint_detail::registry)
        keyhint_detail::registry = new KeyHintRegistry();
    return keyhint_detail::registry;
}

void KeyHintRegistry::DestroyInstance()
{
    delete keyhint_detail::registry;
    // Clearing the pointer lets a later Instance call build a fresh registry instead of returning
    // the deleted one.
    keyhint_detail::registry = nullptr;
}

KeyHintRegistry::KeyHintRegistry()
{
    contexts["Performer"];
    currentEntry = contexts.cend();
}

void KeyHintRegistry::SetContext(wxString context, wxString text)
{
    const auto it = contexts.find(context);
    if (it == contexts.end())
        return;
    currentText = text;
    currentEntry = it;
    ShowContext(context);
}

void KeyHintRegistry::ShowContext(wxString) {}

void KeyHintRegistry::SetToolContext(wxString) {}

wxString KeyHintRegistry::ModifierName(int code)
{
    switch (code)
    {
    case 0: return "No Key";
    case 1: return "Alt Key";
    case 2: return "Command Key";
    case 3: return "All + Command Keys";
    case 4: return "Shift Key";
    case 5: return "Alt + Shift Keys";
    case 6: return "Shift + Command Keys";
    case 8: return "Windows Key";
    case 65535: return "All Keys";
    default: return wxString();
    }
}

wxString KeyHintRegistry::FormatHints(ContextTable::const_iterator entry) const
{
    wxString text;
    if (entry == contexts.cend())
        return text;
    // The number counts lines, not codes: hints for codes 1 and 4 are numbered 0 and 1.
    int n = 0;
    for (const auto& [code, hint] : entry->second)
        text << n++ << ": " << ModifierName(code) << ": " << hint << "\n";
    return text;
}
