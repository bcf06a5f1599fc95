// The shared panel of the drum-set and flag editors: the General section's controls, modes and
// display, and the preview's banner, figure and camera. The commands are in
// ToolEquipmentPanelCommands.cpp.
#include "tools/editors/ToolEquipmentPanel.h"

#include <wx/listbox.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "foundation/GlobalSettings.h"
#include "widgets/ZeqTextCtrl.h"
#include "tools/host/ToolHost.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/props/Prop.h"
#include "platform/Log.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"
#include "undo/UndoSingleton.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace toolequipmentpanel_build
{
constexpr int kBorder = 5;
constexpr int kFieldWidth = 112;

myStaticText* Label(wxWindow* panel, const wxString& text, long style = 0)
{
    return new myStaticText(panel, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style, "staticText");
}

myPropertiesButtonHalf* Button(wxWindow* panel, const wxString& label)
{
    return new myPropertiesButtonHalf(panel, wxID_ANY, label);
}
} // namespace toolequipmentpanel_build

ToolEquipmentPanel::ToolEquipmentPanel(wxWindow* parent, const Texts& texts) : ToolPanelEditor(parent), _texts(texts)
{
    // The boards show their image only while prop textures are drawn.
    GlobalSettings* settings = GlobalSettings::Instance();
    // The setting is shared by the whole program, so its value is kept before the change and the
    // destructor puts it back, whether it was on or off.
    _savedPropTextures = settings->GetPropTexturesEnabled();
    settings->SetPropTexturesEnabled(true);
    _previewBanner = new Prop();
    _previewBanner->SetSize(VECTOR3(0.35f, 0.1f, 0.1f));
    _previewBanner->SetColour(VECTOR3(0.0f, 0.0f, 0.0f));
    // An empty wxImage is not Ok, so both faces start disabled and the boards stay plain until a
    // banner is supplied.
    ShowBanner(wxImage());
}

// ReleasePreviewModel needs only base-class data, so it can run here after the derived part is
// gone. If a derived destructor has already released the instance, the index is -1 and the call
// returns at once.
ToolEquipmentPanel::~ToolEquipmentPanel()
{
    ReleasePreviewModel();
    delete _previewBanner;
    _previewBanner = nullptr;
    GlobalSettings::Instance()->SetPropTexturesEnabled(_savedPropTextures);
}

// Section 0's sizer must exist before this runs. The display and mode methods use these controls
// without null checks, so they may be called only after it.
void ToolEquipmentPanel::BuildGeneralSection()
{
    using namespace toolequipmentpanel_build;
    wxBoxSizer* sizer = sectionSizer[0];
    const int sides = wxLEFT | wxRIGHT | wxBOTTOM;
    _newButton = Button(this, _("New"));
    sizer->Add(_newButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    _deleteButton = Button(this, _("Delete"));
    sizer->Add(_deleteButton, 0, wxALIGN_CENTER_HORIZONTAL | sides, kBorder);
    _importButton = Button(this, _("Import"));
    sizer->Add(_importButton, 0, wxALIGN_CENTER_HORIZONTAL | sides, kBorder);
    _exportButton = Button(this, _("Export"));
    sizer->Add(_exportButton, 0, wxALIGN_CENTER_HORIZONTAL | sides, kBorder);
    _saveButton = Button(this, _("Save"));
    sizer->Add(_saveButton, 0, wxALIGN_CENTER_HORIZONTAL | sides, kBorder);
    _saveAsButton = Button(this, _("Save As"));
    sizer->Add(_saveAsButton, 0, wxALIGN_CENTER_HORIZONTAL | sides, kBorder);

    const int labelSides = wxTOP | wxBOTTOM | wxRIGHT;
    _listLabel = Label(this, _texts.listLabel);
    sizer->Add(_listLabel, 0, labelSides, kBorder);
    _listBox = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(kFieldWidth, 120), 0, nullptr, wxLB_SINGLE,
                             wxDefaultValidator, "listBox");
    sizer->Add(_listBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    // The noun is joined before the lookup, so the catalogue needs the whole text as one entry,
    // for example "DrumSet Name:". Without an entry wxGetTranslation returns the text unchanged.
    _nameLabel = Label(this, wxGetTranslation(_texts.noun + " Name:"));
    sizer->Add(_nameLabel, 0, labelSides, kBorder);

    _setNameHint = Label(this,
                         "*" + _("Please set the") + "\n" + _("Name and Creator") + "\n" +
                             wxGetTranslation("of the " + _texts.noun),
                         wxALIGN_CENTRE_HORIZONTAL);
    wxFont bold = _setNameHint->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    _setNameHint->SetFont(bold);
    sizer->Add(_setNameHint, 0, wxALIGN_CENTER_HORIZONTAL | labelSides, kBorder);
    _nameExistsWarning = Label(this,
                               wxGetTranslation("Warning: That " + _texts.noun) + "\n" + _("Name already exists,") +
                                   "\n" + _("please change"),
                               wxALIGN_CENTRE_HORIZONTAL);
    _nameExistsWarning->SetForegroundColour(wxColour(251, 26, 31));
    sizer->Add(_nameExistsWarning, 0, wxALIGN_CENTER_HORIZONTAL | labelSides, kBorder);

    _nameText = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kFieldWidth, 20), 0,
                                wxDefaultValidator, "text");
    sizer->Add(_nameText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    _creatorLabel = Label(this, wxGetTranslation(_texts.noun + " Creator:"));
    sizer->Add(_creatorLabel, 0, labelSides, kBorder);
    _creatorText = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kFieldWidth, 20), 0,
                                   wxDefaultValidator, "text");
    sizer->Add(_creatorText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    _acceptButton = Button(this, _("Accept"));
    _acceptButton->SetSelected(true);
    sizer->Add(_acceptButton, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    _cancelButton = Button(this, _("Cancel"));
    _cancelButton->SetSelected(true);
    sizer->Add(_cancelButton, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, kBorder);

    // Hidden through the sizer, these controls take up no room. Two of them also carry state:
    // IsNewMode reads whether the hint is shown, and IsNameWarningShown does the same for the
    // warning.
    for (wxWindow* hidden : {static_cast<wxWindow*>(_setNameHint), static_cast<wxWindow*>(_nameExistsWarning),
                             static_cast<wxWindow*>(_acceptButton), static_cast<wxWindow*>(_cancelButton)})
        sizer->Show(hidden, false);
    _nameText->SetEditable(false);
    _creatorText->SetEditable(false);
}

void ToolEquipmentPanel::BindGeneral()
{
    auto button = [this](wxWindow* source, void (ToolEquipmentPanel::*handler)(wxCommandEvent&))
    {
        if (source != nullptr)
            bound.Bind(source, wxEVT_BUTTON, handler, this);
    };
    bound.Bind(this, wxEVT_CLOSE_WINDOW, &ToolEquipmentPanel::OnClose, this);
    button(_newButton, &ToolEquipmentPanel::OnButtonNew);
    button(_deleteButton, &ToolEquipmentPanel::OnButtonDelete);
    button(_importButton, &ToolEquipmentPanel::OnButtonImport);
    button(_exportButton, &ToolEquipmentPanel::OnButtonExport);
    button(_saveButton, &ToolEquipmentPanel::OnButtonSave);
    button(_saveAsButton, &ToolEquipmentPanel::OnButtonSaveAs);
    // The name field is created together with the list box, so one null test covers both.
    if (_listBox != nullptr)
    {
        bound.Bind(_listBox, wxEVT_LISTBOX, &ToolEquipmentPanel::OnListBox, this);
        // A double click runs the same handler as a selection, so OnListBox must cope with being
        // called again for the row already selected.
        bound.Bind(_listBox, wxEVT_LISTBOX_DCLICK, &ToolEquipmentPanel::OnListBox, this);
        bound.Bind(_nameText, wxEVT_TEXT, &ToolEquipmentPanel::OnTextName, this);
    }
    button(_acceptButton, &ToolEquipmentPanel::OnNewAccept);
    button(_cancelButton, &ToolEquipmentPanel::OnNewCancel);
}

// ---- display and modes

void ToolEquipmentPanel::UpdateGeneralDisplay()
{
    // While the warning shows, the field holds the name being typed, and a refresh must not
    // overwrite it. ChangeValue sends no wxEVT_TEXT, so filling the field here does not run
    // OnTextName.
    if (!IsNameWarningShown())
        _nameText->ChangeValue(WorkingName());
    _creatorText->ChangeValue(WorkingCreator());
    UpdateControlStates();
    PopulateListBox();
}

void ToolEquipmentPanel::PopulateListBox()
{
    _listBox->Clear();
    const int count = ListedCount();
    for (int i = 0; i < count; ++i)
    {
        wxString name;
        // A design whose profile is not loaded is logged and skipped, so rows and list indices can
        // differ: if index 0 is skipped, index 1 lands in row 0. Identify a design by its row's
        // text, not by its position.
        if (ListedNameAt(i, name))
            _listBox->Append(name);
        else
            ZLOG_WARNING("ToolEquipmentPanel::PopulateListBox", "%s profile(%i) doesn't exist", _texts.noun, i);
    }
    const wxString working = WorkingName();
    for (unsigned i = 0; i < _listBox->GetCount(); ++i)
    {
        // Case is ignored, so a working name "Parade" selects a row "PARADE". The first match
        // wins, and without one no row is selected. SetSelection sends no wxEVT_LISTBOX, so this
        // does not load the design again.
        if (_listBox->GetString(i).IsSameAs(working, false))
        {
            _listBox->SetSelection(static_cast<int>(i));
            break;
        }
    }
}

void ToolEquipmentPanel::UpdateControlStates()
{
    if (IsWorkingEditable())
    {
        EnableSection(0, true);
        EnableSection(1, true);
        // Enabling the section covers the two text fields as well, so they are made read-only
        // again; typing in them belongs to the new-design mode, where SetNewMode opens them.
        _nameText->SetEditable(false);
        _creatorText->SetEditable(false);
        return;
    }
    // A read-only design: only what leads away from it, or to a copy of it.
    EnableSection(0, false);
    // These four come after the section was disabled as a whole; in the other order they would be
    // switched off again.
    for (wxWindow* open : {static_cast<wxWindow*>(_listBox), static_cast<wxWindow*>(_newButton),
                           static_cast<wxWindow*>(_importButton), static_cast<wxWindow*>(_saveAsButton)})
        open->Enable(true);
}

bool ToolEquipmentPanel::IsNewMode() const
{
    // The hint's visibility is the mode itself, so no separate flag can fall out of step. IsShown
    // reads the window's own flag, which a hidden parent does not change.
    return _setNameHint->IsShown();
}

bool ToolEquipmentPanel::IsNameWarningShown() const
{
    return _nameExistsWarning->IsShown();
}

void ToolEquipmentPanel::SetNewMode(bool on)
{
    // Painting is held until the method returns, so the states in between are not seen.
    wxWindowUpdateLocker frozen(this);
    // The sections are switched first because section 0 also contains Accept, Cancel and the two
    // fields, which need the opposite state and get it below.
    EnableSection(0, !on);
    EnableSection(1, !on);
    for (wxWindow* window : {static_cast<wxWindow*>(_setNameHint), static_cast<wxWindow*>(_acceptButton),
                             static_cast<wxWindow*>(_cancelButton)})
    {
        sectionSizer[0]->Show(window, on);
        window->Enable(on);
    }
    // Accept waits while the warning shows.
    if (on && IsNameWarningShown())
        _acceptButton->Enable(false);
    for (wxTextCtrl* field : {_nameText, _creatorText})
    {
        // On leaving the mode both fields end up disabled as well as read-only, although section 0
        // was just enabled; UpdateControlStates enables them again for an editable design.
        field->Enable(on);
        field->SetEditable(on);
    }
    RelayoutKeepingScroll();
}

void ToolEquipmentPanel::ShowNameWarning()
{
    // Repeated calls while a taken name is being typed stop here, without another layout or change
    // of focus.
    if (IsNameWarningShown())
        return;
    {
        // The locker lives only in this block, so painting has resumed before the focus moves to
        // the name field.
        wxWindowUpdateLocker frozen(this);
        sectionSizer[0]->Show(_nameExistsWarning, true);
        _acceptButton->Enable(false);
        RelayoutKeepingScroll();
    }
    _nameText->SetFocus();
}

void ToolEquipmentPanel::HideNameWarning()
{
    if (!IsNameWarningShown())
        return;
    wxWindowUpdateLocker frozen(this);
    sectionSizer[0]->Show(_nameExistsWarning, false);
    // Gives back what ShowNameWarning took away. SetNewMode checks the same warning, so Accept
    // stays disabled whichever of the two runs first.
    _acceptButton->Enable(true);
    RelayoutKeepingScroll();
}

void ToolEquipmentPanel::RelayoutKeepingScroll()
{
    RelayoutKeepingOffset();
    Refresh(true);
}

bool ToolEquipmentPanel::HasUnsavedChanges()
{
    // A read-only design never counts as changed, whatever its history says, because Save is not
    // open for it.
    return !_undoHistory->IsSaved() && IsWorkingEditable();
}

// ---- the preview

void ToolEquipmentPanel::ShowBanner(const wxImage& banner)
{
    if (_previewBanner == nullptr)
        return;
    const bool shown = banner.IsOk();
    for (int face : {0, 1})
    {
        if (shown)
            _previewBanner->SetFaceImage(banner, face);
        // Without a banner the face is only switched off; an image set earlier is not cleared, so
        // this flag alone keeps it from showing.
        _previewBanner->SetFaceEnabled(face, shown);
    }
}

void ToolEquipmentPanel::ReleasePreviewModel()
{
    // Without a model control there is nothing to delete from, and the index keeps its value.
    if (_previewModelInstance < 0 || !_gui->HasModelControl())
        return;
    ModelControl* control = _gui->GetModelControl();
    // The group is looked up by the figure's name and may be absent; the index is reset below in
    // either case.
    if (control->HasModelGroup(_texts.figure))
    {
        _gui->SetCurrentModel(_texts.figure, _previewModelInstance);
        control->GetModelGroup(_texts.figure)->DeleteModelSetInstance(_previewModelInstance);
    }
    // With -1 a second call does nothing, and the tool's Draw, which tests for an index of 0 or
    // more, stops drawing the figure.
    _previewModelInstance = -1;
}

void ToolEquipmentPanel::SetupPreviewCamera()
{
    // These calls change the live camera, so the view in use must have been pushed before; Adopt
    // does that just ahead of this call.
    Camera* camera = _gui->GetCamera();
    camera->SetViewType(Camera::kPerspective);
    camera->SetMaxZoom(3.0f, Camera::kPerspective);
    camera->SetViewType(Camera::kModelPreview);
    // The lock comes after both SetViewType calls, once the preview type is in place; the tool's
    // destructor lifts it before it pops the view.
    camera->SetViewTypeLocked(true);
    camera->SetPanMode(false);
    // The eye is sqrt(3 x 0.36), about 1.04 units, from the origin. Draw places the figure at x =
    // 0, y = 0 and the boards at y = 0.5, so they stand beyond it as seen from here.
    camera->SetLocationAndFocus(VECTOR3(-0.6f, -0.6f, 0.6f), VECTOR3(0.0f, 0.0f, 0.0f));
    RefreshView();
}

void ToolEquipmentPanel::RefreshView()
{
    // Without a host there is no field view to repaint, and the call does nothing.
    if (ToolHost* frame = ToolHost::Get())
        frame->RefreshDrillView();
}
