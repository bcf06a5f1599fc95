// The Export Production dialog: a check list of what the current production can put into a share
// archive (the drill, the canvas, props, flags, drum sets, the music file and uniforms) with the
// description of the selected row. "Export!" asks for the archive's name and writes the ticked
// rows; the open drill is left as it was.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/dialog.h>

class myPropertiesButtonHalf;
class myStaticText;
class wxCheckListBox;

// One row of the list.
struct ExportItem
{
    // 0 canvas, 1 prop, 2 flag, 3 drum set, 4 music, 5 uniform of "James", 6 of "Sally", 7 drill.
    int type = 0;
    // canvas: the floor image's path; prop: the performer's name; flag, drum set: the profile's
    // name; music: the music file's path; uniform: its name; drill: the production's title.
    wxString key;
    wxString label;
    wxString description;
    int productionIndex = 0;
};

class DialogExport : public wxDialog
{
public:
    static constexpr int kCanvas = 0;
    static constexpr int kProp = 1;
    static constexpr int kFlag = 2;
    static constexpr int kDrumSet = 3;
    static constexpr int kMusic = 4;
    static constexpr int kUniformJames = 5;
    static constexpr int kUniformSally = 6;
    static constexpr int kDrill = 7;

    DialogExport(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                 long style);
    ~DialogExport() override;

    const std::vector<ExportItem>& GetItems() const { return items; }
    wxCheckListBox* GetCheckList() const { return checkList; }
    myStaticText* GetDescription() const { return description; }
    // Writes the ticked rows into the archive at target; false when it could not be written.
    bool ExportTo(const wxString& target);

private:
    void PopulateCheckList();
    void OnListSelect(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnSelectNone(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    // Centres the dialog on the main window once it is shown, and again when it is sized.
    void prv_OnPlaced(wxEvent& event);

    std::vector<ExportItem> items;
    bool drillIncluded = false;
    wxBitmap background;
    wxCheckListBox* checkList = nullptr;
    myStaticText* description = nullptr;
    myPropertiesButtonHalf* allButton = nullptr;
    myPropertiesButtonHalf* noneButton = nullptr;
    myPropertiesButtonHalf* exportButton = nullptr;
    myPropertiesButtonHalf* cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
