/*
 * Constructs the wizard as a wxWizard under the given parent window.
 */
#include "tools/wizard/Wizard.h"

#include "platform/NotBuiltYet.h"

Wizard::Wizard(wxWindow* parent) : wxWizard(parent, wxID_ANY)
{
    NOT_BUILT_YET_VOID("Wizard::Wizard");
}
