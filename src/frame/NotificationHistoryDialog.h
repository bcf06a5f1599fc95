// The list of past notifications: Title, Date and Status of each, and a View button (also a
// double-click or Enter on a row) that opens the selected one in the notification dialog.
#pragma once

#include <vector>

#include <rapidjson/fwd.h>
#include <wx/dialog.h>

class wxButton;
class wxListCtrl;
class wxListEvent;

class NotificationHistoryDialog : public wxDialog
{
public:
    // What the dialog keeps of one entry of the answer.
    struct Entry
    {
        int id = 0;
        wxString title;
        wxString date;
        wxString status;
        wxString dialogTitle;
        wxString contentHtml;
        wxString contentPlain;
        wxString linkUrl;
        wxString linkText;
    };

    // notifications is a non-empty array.
    NotificationHistoryDialog(wxWindow* parent, const rapidjson::Value& notifications);

    static Entry ReadEntry(const rapidjson::Value& notification);
    const std::vector<Entry>& GetEntries() const { return entries; }
    wxListCtrl* GetList() const { return list; }
    wxButton* GetViewButton() const { return viewButton; }

private:
    void OnSelected(wxListEvent& event);
    void OnDeselected(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void OnView(wxCommandEvent& event);

    std::vector<Entry> entries;
    wxListCtrl* list = nullptr;
    wxButton* viewButton = nullptr;
};
