/*
 * Sets up the dialog in one of two forms, told apart by the constructor called. The update notice
 * leaves the notification members at their defaults: false, 0 and false. The notification form
 * fills them in its initialiser list, and the header's accessors report them.
 */
#include "app/DialogVersionUpdate.h"

#include "platform/NotBuiltYet.h"

DialogVersionUpdate::DialogVersionUpdate(wxWindow* parent, const wxString&, const wxString&, const wxString&,
                                         wxWindowID id, const wxString& title, const wxPoint& position,
                                         const wxSize& size, long style, bool, const wxString&)
    : wxDialog(parent, id, title, position, size, style)
{
    NOT_BUILT_YET_VOID("DialogVersionUpdate::DialogVersionUpdate");
}

// In notificationId(notificationId) the outer name is the member and the inner one the parameter
// that hides it.
DialogVersionUpdate::DialogVersionUpdate(wxWindow* parent, const wxString& title, const wxString&,
                                         const wxString&, int notificationId, int, bool,
                                         bool offerRemindLater, const wxString&, const wxString&,
                                         wxWindowID id, const wxPoint& position, const wxSize& size,
                                         long style)
    : wxDialog(parent, id, title, position, size, style), notification(true), notificationId(notificationId),
      offerRemindLater(offerRemindLater)
{
    NOT_BUILT_YET_VOID("DialogVersionUpdate::DialogVersionUpdate");
}

int DialogVersionUpdate::ShowModal()
{
    NOT_BUILT_YET("DialogVersionUpdate::ShowModal");
}
