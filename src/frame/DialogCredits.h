// Credits the people who translated the program's texts: a section for each translated language
// (Dutch, Chinese, Spanish), each an introduction and the credit paragraphs, closed by a line.
#pragma once

#include <wx/dialog.h>

class myPropertiesButton;
class myStaticText;

class DialogCredits : public wxDialog
{
public:
    DialogCredits(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                  long style);
    ~DialogCredits() override;

private:
    void OnClose(wxCommandEvent& event);

    myStaticText* nameLabel = nullptr;
    myStaticText* translatorsLabel = nullptr;
    myPropertiesButton* closeButton = nullptr;
};
