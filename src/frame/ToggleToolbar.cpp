#include "frame/ToggleToolbar.h"

#include "platform/NotBuiltYet.h"

ToggleToolbar::ToggleToolbar(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    NOT_BUILT_YET_VOID("ToggleToolbar::ToggleToolbar");
}

void ToggleToolbar::UpdateFromSettings()
{
    NOT_BUILT_YET_VOID("ToggleToolbar::UpdateFromSettings");
}

void ToggleToolbar::SetModeToggle(int)
{
    NOT_BUILT_YET_VOID("ToggleToolbar::SetModeToggle");
}

void ToggleToolbar::SetViewToggle(int)
{
    NOT_BUILT_YET_VOID("ToggleToolbar::SetViewToggle");
}

void ToggleToolbar::SetSelectionToggle(int)
{
    NOT_BUILT_YET_VOID("ToggleToolbar::SetSelectionToggle");
}

void ToggleToolbar::SetToggle(int, bool)
{
    NOT_BUILT_YET_VOID("ToggleToolbar::SetToggle");
}
