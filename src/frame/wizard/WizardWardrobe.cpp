/*
 * Fills two linked lists from the shared selections record and writes uniform choices back into
 * its sections. Showing the page fetches the record, then fills the group list; the selected group
 * decides the attire lines, and the selected attire line decides the preview. Both apply handlers
 * read the selected attire line, copy its names into sections and rewrite the matching group
 * lines. A group line's number doubles as the section's index in the record, so the group list
 * must keep the record's order.
 */
#include "frame/wizard/WizardWardrobe.h"

#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "widgets/myPropertiesButton.h"
#include "frame/wizard/NewDrillWizardSelections.h"
#include "frame/wizard/WizardPageFonts.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace wizardwardrobe_detail
{
// The client data of an attire line: a copy of the profile's descriptive fields.
class UniformInfo : public wxClientData
{
public:
    // The line holds its own copy, so reading the selected profile needs no way back to the
    // model's list.
    explicit UniformInfo(const Uniform& profile) { uniform.CopyProfile(profile); }
    Uniform uniform;
};

// Records the uniform by name, folder and file name (extension included, no directory part), not
// by pointer. The section's count, equipment and model name stay as they were.
void SetUniform(PerformerSection& section, const Uniform& profile)
{
    section.uniformName = profile.GetName();
    section.uniformDirectory = profile.GetFolder();
    section.uniformFile = profile.GetFileName().GetFullName();
}
} // namespace wizardwardrobe_detail

// The ids are small numbers that WizardStart also uses for its own buttons. That works because a
// command event climbs from the control to its own page first, so ids need to be unique within one
// page.
wxBEGIN_EVENT_TABLE(WizardWardrobe, myWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardWardrobe::OnWizardPageChanged)
    EVT_BUTTON(WizardWardrobe::kApplyId, WizardWardrobe::OnButtonApply)
    EVT_BUTTON(WizardWardrobe::kApplyToAllId, WizardWardrobe::OnButtonApplyToAll)
    EVT_LISTBOX(WizardWardrobe::kAttireListId, WizardWardrobe::OnListBoxAttire)
    EVT_LISTBOX(WizardWardrobe::kGroupsListId, WizardWardrobe::OnListBoxGroups)
wxEND_EVENT_TABLE()

WizardWardrobe::WizardWardrobe(wxWindow* parent) : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, true)
{
    using namespace wizardpages;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Heading(this, _("Wardrobe")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->Add(Label(this, _("Select Performers"), wxSize(190, -1), wxALIGN_CENTRE_HORIZONTAL, true), 0,
              wxLEFT | wxRIGHT | wxTOP, 5);
    // An empty middle cell. Without it the attire heading would slide over the preview column
    // instead of standing above its list.
    grid->Add(90, 0, 1, wxEXPAND, 5);
    grid->Add(Label(this, _("Select Attire"), wxSize(190, -1), wxALIGN_CENTRE_HORIZONTAL, true), 0,
              wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP, 5);
    groupsList = new wxListBox(this, kGroupsListId, wxDefaultPosition, wxSize(180, 180), 0, nullptr,
                               wxLB_SINGLE | wxBORDER_STATIC);
    grid->Add(groupsList, 0, wxALIGN_CENTER | wxALL, 5);
    preview = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition,
                                 wxSize(kPreviewWidth, kPreviewHeight), wxBORDER_STATIC);
    grid->Add(preview, 0, wxALIGN_CENTER | wxALL, 5);
    attireList = new wxListBox(this, kAttireListId, wxDefaultPosition, wxSize(180, 180), 0, nullptr,
                               wxLB_SINGLE | wxBORDER_STATIC);
    grid->Add(attireList, 0, wxALIGN_CENTER | wxALL, 5);
    grid->AddStretchSpacer(1);
    column->Add(grid, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    applyButton = new myPropertiesButton(this, kApplyId, _("Apply"));
    applyToAllButton = new myPropertiesButton(this, kApplyToAllId, _("Apply To All"));
    buttons->Add(applyButton, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    buttons->Add(applyToAllButton, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The label exists because the constructor passes true for withInstructions to the base; with
    // false the pointer would be null here.
    instructionText->SetLabel(_("Step 4:") + "\n" + _("What should your performers be wearing?") + "\n" +
                              _("Select one or more Groups from the Left,") + "\n" +
                              _("and match it with an outfit from the Right. Apply!"));
    // Must follow the page's content, since the row is appended to the end of the column.
    AddNavigationRow(column);
    SetSizer(column);
    Layout();
    // A stock picture fills the frame until the first attire line is chosen; if the file is
    // missing the frame stays empty.
    prv_ShowPreview(zeq::misc::GetUniformsDir(true) + "James/Tremolan/Preview.jpg");
}

WizardWardrobe::~WizardWardrobe() = default;

// Joins folder, directory and preview name, so F, D and P.jpg give F/D/P.jpg, and returns the
// absolute form. An empty result makes prv_ShowPreview clear the frame.
wxString WizardWardrobe::PreviewPath(const Uniform& profile)
{
    const wxString path = profile.GetFolder() + "/" + profile.GetDirectory() + "/" + profile.GetPreview();
    wxFileName file(path);
    // The name test sees just the last component, such as x.jpg in ../../x.jpg, so the folder
    // steps are left for the second test, which gets the whole path.
    if (!zeq::misc::IsPlainFileName(file.GetFullName()) ||
        !zeq::misc::StaysUnder(path, zeq::misc::GetUniformsDir(false)))
        return wxString();
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return file.GetFullPath();
}

// Any failure, from an empty path to an unreadable image, replaces the old picture with an empty
// bitmap, so the frame doesn't go on showing another uniform.
void WizardWardrobe::prv_ShowPreview(const wxString& path)
{
    wxImage image;
    // Silences the toolkit's log messages until the function returns; an image that can't be read
    // would otherwise bring up an error message.
    wxLogNull quiet;
    // The scaling ignores proportions: a 400 x 400 picture is squeezed to 80 x 180.
    if (!path.empty() && wxFileName::FileExists(path) && image.LoadFile(path, wxBITMAP_TYPE_ANY) && image.IsOk())
        preview->SetBitmap(wxBitmap(image.Scale(kPreviewWidth, kPreviewHeight, wxIMAGE_QUALITY_HIGH)));
    else
        preview->SetBitmap(wxBitmap());
}

// The order matters: FillAttireList reads the group selection that FillGroupList has just made.
// The record may be null, and then both lists end up empty.
void WizardWardrobe::OnWizardPageChanged(wxWizardEvent&)
{
    selections = GetWizardSelections();
    FillGroupList();
    FillAttireList();
}

void WizardWardrobe::FillGroupList()
{
    groupsList->Clear();
    if (!selections)
        return;
    for (int i = 0; i < selections->GetSectionCount(); ++i)
    {
        // The blank line has to come first, because UpdateGroupLine rewrites existing lines and
        // ignores an index past the end.
        groupsList->Append(wxString());
        UpdateGroupLine(i);
    }
    if (!groupsList->IsEmpty())
    {
        // Selecting from code raises no list box event, so the caller has to refill the attire
        // list itself.
        groupsList->SetSelection(0);
        // Filled and selected as the page is being shown, the list can end scrolled one row past
        // its first, hiding the selected row (and the keyboard's focus on it).
        groupsList->SetFirstItem(0);
    }
}

// Rewrites one line from its section. Count 8, equipment Flag and uniform Blue give "8 Flag:
// Blue"; without equipment the line reads "8 :  Blue". The equipment name is translated, the
// uniform name is shown as stored.
void WizardWardrobe::UpdateGroupLine(int index)
{
    const PerformerSection* section = selections ? selections->GetSection(index) : nullptr;
    if (!section || index >= static_cast<int>(groupsList->GetCount()))
        return;
    const wxString equipment = section->equipment ? wxGetTranslation(section->equipment->GetName()) : wxString();
    groupsList->SetString(static_cast<unsigned>(index),
                          wxString::Format("%d", section->count) + " " + equipment + ":  " + section->uniformName);
}

// Lists the profiles of the model named by the selected section. Without a selection, section or
// model the list stays empty.
void WizardWardrobe::FillAttireList()
{
    // The list owns its client objects and deletes them as it is cleared.
    attireList->Clear();
    const int selected = groupsList->GetSelection();
    const PerformerSection* section = selections ? selections->GetSection(selected) : nullptr;
    if (selected == wxNOT_FOUND || !section)
        return;
    ModelControl* models = Gui::GetInstance()->GetModelControl();
    ModelGroup* model = models ? models->GetModelGroup(section->modelName) : nullptr;
    if (!model)
        return;
    int remembered = 0;
    for (const Uniform* profile : model->GetEquipmentList())
    {
        // Skipped entries make line numbers differ from positions in the model's list, which is
        // why each line carries its profile as client data.
        if (!profile)
            continue;
        const int line = attireList->Append(profile->GetName(), new wizardwardrobe_detail::UniformInfo(*profile));
        if (profile->GetName() == section->uniformName)
            remembered = line;
    }
    // Fails for an empty list (0 < 0), so nothing is selected or announced then.
    if (remembered < static_cast<int>(attireList->GetCount()))
    {
        attireList->SetSelection(remembered);
        // SetSelection sends no event, so one is queued by hand to bring up the preview. The queue
        // takes a copy of the event, and OnListBoxAttire reads the selection when it runs.
        wxCommandEvent chosen(wxEVT_LISTBOX, kAttireListId);
        chosen.SetEventObject(attireList);
        chosen.SetInt(remembered);
        GetEventHandler()->AddPendingEvent(chosen);
    }
}

// The pointer leads into the line's client data and is valid until the attire list is next
// cleared, so callers use it at once and don't keep it.
const Uniform* WizardWardrobe::prv_SelectedProfile() const
{
    const int selected = attireList->GetSelection();
    if (selected == wxNOT_FOUND)
        return nullptr;
    auto* info = dynamic_cast<wizardwardrobe_detail::UniformInfo*>(attireList->GetClientObject(selected));
    return info ? &info->uniform : nullptr;
}

void WizardWardrobe::OnListBoxGroups(wxCommandEvent&)
{
    FillAttireList();
}

// Runs for the user's clicks and for the event FillAttireList queues. It changes the picture
// alone; the record waits for one of the apply buttons.
void WizardWardrobe::OnListBoxAttire(wxCommandEvent&)
{
    if (const Uniform* profile = prv_SelectedProfile())
        prv_ShowPreview(PreviewPath(*profile));
}

// Does nothing unless both lists have a usable selection. The group line is rewritten so that it
// shows the new uniform name.
void WizardWardrobe::OnButtonApply(wxCommandEvent&)
{
    const Uniform* profile = prv_SelectedProfile();
    if (!profile || !selections)
        return;
    const int selected = groupsList->GetSelection();
    if (PerformerSection* section = selections->GetSection(selected))
    {
        wizardwardrobe_detail::SetUniform(*section, *profile);
        UpdateGroupLine(selected);
    }
}

void WizardWardrobe::OnButtonApplyToAll(wxCommandEvent&)
{
    const Uniform* profile = prv_SelectedProfile();
    if (!profile || !selections)
        return;
    const PerformerSection* chosen = selections->GetSection(groupsList->GetSelection());
    if (!chosen)
        return;
    const wxString modelName = chosen->modelName;
    for (int i = 0; i < selections->GetSectionCount(); ++i)
    {
        PerformerSection* section = selections->GetSection(i);
        if (section->modelName != modelName)
            continue;
        wizardwardrobe_detail::SetUniform(*section, *profile);
        UpdateGroupLine(i);
    }
}
