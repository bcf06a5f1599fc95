// The new-drill wizard: show, productions, performer sections, wardrobe and canvas in one pass.
#pragma once

#include <wx/wizard.h>

class Wizard : public wxWizard
{
public:
    explicit Wizard(wxWindow* parent);
};
