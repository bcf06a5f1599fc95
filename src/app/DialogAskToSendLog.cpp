/*
 * Hands the parent, title, position, size and style on to wxDialog; the mode stays unnamed because
 * the constructor does not read it.
 */
#include "app/DialogAskToSendLog.h"

#include "platform/NotBuiltYet.h"

DialogAskToSendLog::DialogAskToSendLog(wxWindow* parent, int, wxWindowID id, const wxString& title,
                                       const wxPoint& position, const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style)
{
    NOT_BUILT_YET_VOID("DialogAskToSendLog::DialogAskToSendLog");
}

int DialogAskToSendLog::ShowModal()
{
    NOT_BUILT_YET("DialogAskToSendLog::ShowModal");
}
