/*
 * Builds one titled section, lays it out and refreshes; the refresh has no values to copy.
 */
#include "tools/show/ToolCUMPanel.h"

#include <wx/translation.h>
#include <wx/wupdlock.h>

ToolCUMPanel::ToolCUMPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    CreateSection0(_("Usage"));
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

void ToolCUMPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
}
