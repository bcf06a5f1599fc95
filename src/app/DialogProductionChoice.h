// Offers one button for each production whose drill path ends in ".drl" (compared with case); the
// modal run returns the chosen production's index in the whole list.
#pragma once

#include <vector>

#include <wx/dialog.h>

class ProductionSegment;

class DialogProductionChoice : public wxDialog
{
public:
    // Each button is 100 pixels high and takes 120 pixels of the dialog's height; the dialog is
    // 600 pixels wide whatever size is given.
    DialogProductionChoice(wxWindow* parent, const std::vector<ProductionSegment>& productions, wxWindowID id,
                           const wxString& title, const wxPoint& position, const wxSize& size, long style);

private:
    void OnChoose(wxCommandEvent& event);
};
