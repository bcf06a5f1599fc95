/*
 * Builds a plain wxPanel with an automatically chosen id inside the given window.
 */
#include "timeline/PanelMain.h"

#include "platform/NotBuiltYet.h"

PanelMain::PanelMain(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}

int PanelMain::GetViewMode() const
{
    NOT_BUILT_YET("PanelMain::GetViewMode");
}

void PanelMain::UpdateView()
{
    NOT_BUILT_YET_VOID("PanelMain::UpdateView");
}
