#include "app/DialogVersionUpdate.h"

#include "platform/NotBuiltYet.h"

DialogVersionUpdate::DialogVersionUpdate(wxWindow* parent, const wxString&, const wxString&, const wxString&,
                                         wxWindowID id, const wxString& title, const wxPoint& position,
                                         const wxSize& size, long style, bool, const wxString&)
    : wxDialog(parent, id, title, position, size, style)
{
    NOT_BUILT_YET_VOID("DialogVersionUpdate::DialogVersionUpdate");
}

int DialogVersionUpdate::ShowModal()
{
    NOT_BUILT_YET("DialogVersionUpdate::ShowModal");
}
