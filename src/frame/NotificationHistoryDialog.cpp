/*
 * Turns a JSON array of notifications into a resizable list and opens the selected one in a
 * DialogVersionUpdate. The constructor copies what it needs through ReadEntry, so rows and later
 * views work from entries and the JSON may go once the dialog is built. Row i of the list and
 * entries[i] belong together, and OnView depends on that pairing. Selection events switch the View
 * button, and an activated row becomes a click of that button, so OnView is the single place that
 * opens an entry.
 */
#include "frame/NotificationHistoryDialog.h"

#include <rapidjson/document.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "frame/DialogVersionUpdate.h"
#include "platform/PromptService.h"
#include "foundation/Json.h"
#include "foundation/MiscNotifications.h"
#include "frame/NotificationHistory.h"

namespace notificationhistorydialog_impl
{
// A string field's text; empty for a missing field or one of another type.
wxString StringField(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* field = zeq::json::StringMember(object, key);
    return field ? zeq::json::TextOf(*field) : wxString();
}
} // namespace notificationhistorydialog_impl

NotificationHistoryDialog::Entry NotificationHistoryDialog::ReadEntry(const rapidjson::Value& notification)
{
    using notificationhistorydialog_impl::StringField;
    Entry entry;
    const rapidjson::Value* id = zeq::json::Member(notification, "id");
    // GetInt may be called on a 32-bit integer only, so the type is tested first; a missing id,
    // "12" or 1.5 gives 0.
    entry.id = id && id->IsInt() ? id->GetInt() : 0;
    entry.title = StringField(notification, "title");
    entry.date = StringField(notification, "publishDateUtc");
    entry.status = NotificationHistory::FormatStatus(StringField(notification, "action"));
    entry.dialogTitle = zeq::misc::GetNotificationTitle(notification);
    entry.contentHtml = zeq::misc::GetNotificationContentHtml(notification);
    entry.contentPlain = zeq::misc::GetNotificationContentPlain(notification);
    entry.linkUrl = zeq::misc::GetNotificationLinkUrl(notification);
    entry.linkText = zeq::misc::GetNotificationLinkText(notification);
    return entry;
}

NotificationHistoryDialog::NotificationHistoryDialog(wxWindow* parent, const rapidjson::Value& notifications)
    : wxDialog(parent, wxID_ANY, _("Notification History"), wxDefaultPosition, wxSize(600, 500),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL,
                          wxDefaultValidator, "listCtrl");
    list->InsertColumn(0, _("Title"), wxLIST_FORMAT_LEFT, 200);
    list->InsertColumn(1, _("Date"), wxLIST_FORMAT_LEFT, 150);
    list->InsertColumn(2, _("Status"), wxLIST_FORMAT_LEFT, 100);

    if (notifications.IsArray())
    {
        for (const rapidjson::Value& notification : notifications.GetArray())
        {
            entries.push_back(ReadEntry(notification));
            // Valid only until the next push_back, which may move the vector's storage.
            const Entry& entry = entries.back();
            // The index of the entry just added: after the third push_back the size is 3 and the
            // row is 2, which keeps rows and entries in step.
            const long row = long(entries.size() - 1);
            list->InsertItem(row, entry.title);
            list->SetItem(row, 1, entry.date);
            list->SetItem(row, 2, entry.status);
            list->SetItemData(row, entry.id);
        }
    }
    column->Add(list, 1, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    viewButton = new wxButton(this, wxID_ANY, _("View"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button");
    // No row is selected yet; OnSelected enables the button.
    viewButton->Disable();
    // The stock id lets wxDialog close itself on this button and on Escape, without a handler
    // here.
    auto* close = new wxButton(this, wxID_CANCEL, _("Close"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    buttons->Add(viewButton, 0, wxALL, 5);
    buttons->AddSpacer(20);
    buttons->Add(close, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 10);

    list->Bind(wxEVT_LIST_ITEM_SELECTED, &NotificationHistoryDialog::OnSelected, this);
    list->Bind(wxEVT_LIST_ITEM_DESELECTED, &NotificationHistoryDialog::OnDeselected, this);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &NotificationHistoryDialog::OnActivated, this);
    viewButton->Bind(wxEVT_BUTTON, &NotificationHistoryDialog::OnView, this);

    SetSizer(column);
    Centre(wxBOTH);
}

void NotificationHistoryDialog::OnSelected(wxListEvent& event)
{
    viewButton->Enable();
    event.Skip();
}

void NotificationHistoryDialog::OnDeselected(wxListEvent& event)
{
    viewButton->Disable();
    event.Skip();
}

void NotificationHistoryDialog::OnActivated(wxListEvent& event)
{
    // The click is processed synchronously and ends in OnView, which finds the row from the list's
    // selection and not from this event.
    wxCommandEvent click(wxEVT_BUTTON, viewButton->GetId());
    click.SetEventObject(viewButton);
    viewButton->GetEventHandler()->ProcessEvent(click);
    event.Skip();
}

void NotificationHistoryDialog::OnView(wxCommandEvent&)
{
    // The search starts before the first row and gives -1 when nothing is selected; with
    // wxLC_SINGLE_SEL the first hit is the only one.
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0 || std::size_t(row) >= entries.size())
        return;
    // A copy, so the open dialog's texts do not depend on the vector.
    const Entry entry = entries[std::size_t(row)];
    DialogVersionUpdate dialog(this, entry.dialogTitle, entry.contentHtml, entry.contentPlain, entry.id, 1, true,
                               false, entry.linkUrl, entry.linkText, wxID_ANY, wxDefaultPosition, wxSize(900, 700),
                               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    PromptService::Instance().ShowDialog(dialog);
}
