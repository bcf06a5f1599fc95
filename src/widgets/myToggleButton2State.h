// A bitmap toggle button with a set of normal, hover and pressed images for each value; each
// click flips the value and the images, and the toggle event goes on to the parent.
#pragma once

#include <wx/image.h>
#include <wx/tglbtn.h>

class myToggleButton2State : public wxBitmapToggleButton
{
public:
    enum Image
    {
        FalseNormal,
        FalseHover,
        FalsePressed,
        TrueNormal,
        TrueHover,
        TruePressed,
        ImageCount
    };

    myToggleButton2State(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = 0, const wxValidator& validator = wxDefaultValidator,
                         const wxString& name = "check");

    // Loads base + "_off.gif", "_over.gif" and "_click.gif" for each value and gives the button
    // the false set; the value is not changed.
    static void SetBitmapNames(myToggleButton2State* button, const wxString& trueBase,
                               const wxString& falseBase);

    // Stores the value and shows its set of images.
    void SetValue(bool state) override;
    bool GetValue() const override { return value; }
    const wxImage& GetImage(Image which) const { return images[which]; }

private:
    void ShowSet(bool state);
    void OnToggle(wxCommandEvent& event);

    wxImage images[ImageCount];
    bool value = false;

    wxDECLARE_EVENT_TABLE();
};
