/*
 * Builds the props pane, works out which prop performers it lists and mirrors the current one's
 * values into the controls. UpdateToolDisplay drives the display: it rebuilds the listed group
 * from the selection, refills the list box, then hands over to ShowProp or ShowNoProp. The getters
 * in between turn currentIndex, currentPart and editCombined into the prop, or the part of a
 * combined prop, that is shown. Two side effects reach beyond the pane and are undone in the
 * destructor: listed performers are hidden, and the camera view is pushed while a prop is shown.
 * cameraPushed pairs that push with a single pop.
 */
#include "tools/props/ToolPrPanel.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/wupdlock.h>

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "widgets/ZeqTextCtrl.h"
#include "models/props/Prop.h"
#include "models/props/PropMulti.h"
#include "platform/TextCodec.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/props/ToolProps.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace toolprpanel_detail
{
constexpr int kBorder = 5;
// Indexed by face number, so the order must agree with the face argument of the Prop calls. The
// words stay untranslated here and go through wxGetTranslation when a row is built.
const char* const kFaceNames[6] = {"Front", "Back", "Top", "Left", "Right", "Bottom"};
const wxColour kNoPropColour(145, 127, 127);

// There is no border below the text, which keeps a label close to the control it describes.
void AddLabel(wxWindow* panel, wxBoxSizer* sizer, const wxString& text)
{
    sizer->Add(new myStaticText(panel, wxID_ANY, text), 0, wxTOP | wxLEFT | wxRIGHT, kBorder);
}

// Null when there is no Gui or it has no camera, so callers test the result before touching the
// view.
Camera* GetCameraIfAny()
{
    Gui* gui = GetGui();
    return gui != nullptr ? gui->GetCamera() : nullptr;
}

// Truncates rather than rounds: 1.0 gives 255 and 0.5 gives 127. Nothing is clamped, so the
// component is expected to lie in 0 to 1.
int ColourByte(float component)
{
    return static_cast<int>(component * 255.0f);
}
} // namespace toolprpanel_detail

// The two ranges cover ids base + 0 to base + 5, matching the ids CreateFaceRow hands out, so a
// further face would need wider ranges. The colour picker is created with wxID_ANY, hence the
// entry that accepts a colour change from any id.
wxBEGIN_EVENT_TABLE(ToolPrPanel, ToolPanel)
    EVT_SPINCTRL(ToolPrPanel::kWidth, ToolPrPanel::OnSpinWidth)
    EVT_SPINCTRL(ToolPrPanel::kDepth, ToolPrPanel::OnSpinDepth)
    EVT_SPINCTRL(ToolPrPanel::kHeight, ToolPrPanel::OnSpinHeight)
    EVT_TEXT(ToolPrPanel::kLabel, ToolPrPanel::OnTextLabel)
    EVT_COLOURPICKER_CHANGED(wxID_ANY, ToolPrPanel::OnColourChanged)
    // The six faces' Load buttons and enable boxes.
    EVT_COMMAND_RANGE(ToolPrPanel::kFirstLoadTexture, ToolPrPanel::kFirstLoadTexture + 5, wxEVT_BUTTON,
                      ToolPrPanel::OnButtonLoadtexture)
    EVT_COMMAND_RANGE(ToolPrPanel::kFirstFaceCheck, ToolPrPanel::kFirstFaceCheck + 5, wxEVT_CHECKBOX,
                      ToolPrPanel::OnCheckFace)
    EVT_BUTTON(ToolPrPanel::kDuplicate, ToolPrPanel::OnButtonDuplicate)
    EVT_BUTTON(ToolPrPanel::kNew, ToolPrPanel::OnButtonNew)
    EVT_BUTTON(ToolPrPanel::kCombine, ToolPrPanel::OnButtonCombine)
    EVT_BUTTON(ToolPrPanel::kEditCombined, ToolPrPanel::OnButtonMultiMode)
    EVT_BUTTON(ToolPrPanel::kDelete, ToolPrPanel::OnButtonDelete)
    EVT_BUTTON(ToolPrPanel::kLoadProp, ToolPrPanel::OnButtonLoadProp)
    EVT_BUTTON(ToolPrPanel::kSaveProp, ToolPrPanel::OnButtonSaveProp)
    EVT_BUTTON(ToolPrPanel::kReplace, ToolPrPanel::OnButtonReplace)
    EVT_LISTBOX(ToolPrPanel::kPropList, ToolPrPanel::OnListBoxSelect)
wxEND_EVENT_TABLE()

void PropFaceRow::Enable(bool enable)
{
    // The four pointers start out null. CreateFaceRow must have filled the row before this runs,
    // as it does for the six rows in the constructor.
    label->Enable(enable);
    loadButton->Enable(enable);
    enableCheck->Enable(enable);
    fileName->Enable(enable);
}

ToolPrPanel::ToolPrPanel(wxWindow* parent)
    : ToolPanel(parent, false, true), currentProps(std::make_unique<PerformerGroup>())
{
    zeq::tools::DisableWhilePlaying(*this);
    using toolprpanel_detail::AddLabel;
    using toolprpanel_detail::kBorder;
    // The sections come first because the code below adds its controls to sectionSizer[0] to
    // sectionSizer[2], which correspond to Create, Edit and Manage.
    CreateSection0(_("Create"));
    CreateSection1(_("Edit All Selected"));
    CreateSection2(_("Manage"));

    wxBoxSizer* create = sectionSizer[0];
    newButton = new myPropertiesButtonHalf(this, kNew, _("New"));
    newButton->SetSelected(true);
    create->Add(newButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    AddLabel(this, create, _("Combine Selected Props:"));
    combineButton = new myPropertiesButton(this, kCombine, _("Combine"));
    create->Add(combineButton, 0, wxALL, kBorder);
    AddLabel(this, create, _("Edit Combined Props:"));
    editButton = new myPropertiesButton(this, kEditCombined, _("Edit Combined"));
    create->Add(editButton, 0, wxALL, kBorder);
    AddLabel(this, create, _("Prop Label:"));
    labelField = new ZeqTextCtrl(this, kLabel, wxEmptyString, wxDefaultPosition, wxSize(112, 20));
    create->Add(labelField, 0, wxALL, kBorder);
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    previousButton = new myPropertiesButtonHalf(this, wxID_ANY, _("<-"));
    nextButton = new myPropertiesButtonHalf(this, wxID_ANY, _("->"));
    arrows->Add(previousButton, 1);
    arrows->Add(nextButton, 1);
    create->Add(arrows, 0, wxEXPAND | wxALL, kBorder);

    wxBoxSizer* edit = sectionSizer[1];
    standingLabel = new myStaticText(this, wxID_ANY, _("Performers Stand on Props:"));
    edit->Add(standingLabel, 0, wxTOP | wxLEFT | wxRIGHT, kBorder);
    standingCheck = new mySkinCheckBox(this, wxID_ANY, _("Enable Standing"));
    edit->Add(standingCheck, 0, wxALL, kBorder);
    AddLabel(this, edit, _("Prop Type:"));
    // The position of an entry is the prop's type value: ShowProp passes GetType() straight to
    // SetSelection. Reordering or inserting entries would show the wrong type.
    wxArrayString types;
    types.Add(_("Rectangle"));
    types.Add(_("3D Model"));
    types.Add(_("Cutout"));
    typeChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), types);
    edit->Add(typeChoice, 0, wxALL, kBorder);
    AddLabel(this, edit, _("Choose 3D Model:"));
    modelChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    edit->Add(modelChoice, 0, wxALL, kBorder);
    AddLabel(this, edit, _("Dimensions:"));
    auto* grid = new wxFlexGridSizer(2, 2, 2);
    // Adds a label and a spin per call, which fills exactly one row of the two-column grid. The id
    // ties the spin to its entry in the event table.
    const auto addSpin = [this, grid](int id, const wxString& text) {
        grid->Add(new myStaticText(this, wxID_ANY, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        auto* spin = new mySpinCtrlFloat(this, id, wxEmptyString, wxDefaultPosition, wxSize(66, 20), 0, 0.0f,
                                         1000.0f, 1.0f);
        grid->Add(spin);
        return spin;
    };
    widthSpin = addSpin(kWidth, _("Width:"));
    heightSpin = addSpin(kHeight, _("Height:"));
    depthSpin = addSpin(kDepth, _("Depth:"));
    edit->Add(grid, 0, wxALL, kBorder);
    AddLabel(this, edit, _("Color:"));
    colourPicker = new wxColourPickerCtrl(this, wxID_ANY, wxColour(255, 255, 0));
    edit->Add(colourPicker, 0, wxALL, kBorder);
    // faceRows and kFaceNames hold six entries, so Prop::kFaces must not exceed that.
    for (int face = 0; face < Prop::kFaces; ++face)
        CreateFaceRow(face);

    wxBoxSizer* manage = sectionSizer[2];
    AddLabel(this, manage, _("Current Props:"));
    propList = new wxListBox(this, kPropList, wxDefaultPosition, wxSize(112, 120), 0, nullptr, wxLB_SINGLE);
    manage->Add(propList, 0, wxALL, kBorder);
    auto* rowOne = new wxBoxSizer(wxHORIZONTAL);
    loadButton = new myPropertiesButtonHalf(this, kLoadProp, _("Load"));
    saveButton = new myPropertiesButtonHalf(this, kSaveProp, _("Save"));
    rowOne->Add(loadButton);
    rowOne->Add(saveButton);
    manage->Add(rowOne, 0, wxALL, kBorder);
    auto* rowTwo = new wxBoxSizer(wxHORIZONTAL);
    replaceButton = new myPropertiesButtonHalf(this, kReplace, _("Replace"));
    duplicateButton = new myPropertiesButtonHalf(this, kDuplicate, _("Duplicate"));
    rowTwo->Add(replaceButton);
    rowTwo->Add(duplicateButton);
    manage->Add(rowTwo, 0, wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    deleteButton = new myPropertiesButtonHalf(this, kDelete, _("Delete"));
    manage->Add(deleteButton, 0, wxLEFT | wxRIGHT | wxBOTTOM, kBorder);

    FillModelChoice();
    LayoutSections();
    Layout();

    // These controls have no fixed id for the event table to name, so they are bound one by one.
    // The standing box is bound through its inner control, the one that sends the event. As a
    // member, bound is destroyed before the base class destroys the child windows.
    bound.Bind(previousButton, wxEVT_BUTTON, &ToolPrPanel::OnButtonPrevious, this);
    bound.Bind(nextButton, wxEVT_BUTTON, &ToolPrPanel::OnButtonNext, this);
    bound.Bind(standingCheck->GetControl(), wxEVT_CHECKBOX, &ToolPrPanel::OnCheckStanding, this);
    bound.Bind(typeChoice, wxEVT_CHOICE, &ToolPrPanel::OnChoiceType, this);
    bound.Bind(modelChoice, wxEVT_CHOICE, &ToolPrPanel::OnChoiceModel, this);
}

ToolPrPanel::~ToolPrPanel()
{
    // RefreshListedProps hid these performers. Without this they would stay hidden after the pane,
    // and with it the tool's own drawing of them, is gone.
    SetListedShown(true);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->SetShowSelectionWidgets(true);
    // True only if ShowProp pushed a view that ShowNoProp has not popped since, so the camera's
    // stack is popped once per push.
    if (cameraPushed)
    {
        roster->SetFollowPerformerName(std::string());
        roster->SetFollowPerformer(false);
        if (Camera* camera = toolprpanel_detail::GetCameraIfAny())
        {
            camera->SetViewTypeLocked(false);
            camera->PopView();
        }
        cameraPushed = false;
    }
    if (ToolProps* owner = GetPropsTool())
        owner->SetTakesCanvasClicks(false);
}

// Builds the controls of one face, stores them in faceRows and appends them to the Edit section.
// Adding the face number to the two base ids lets a handler recover the face by subtraction: the
// button with id kFirstLoadTexture + 2 belongs to "Top".
void ToolPrPanel::CreateFaceRow(int face)
{
    using toolprpanel_detail::kBorder;
    PropFaceRow& row = faceRows[static_cast<std::size_t>(face)];
    auto* group = new wxBoxSizer(wxVERTICAL);
    row.label = new myStaticText(this, wxID_ANY,
                                 wxGetTranslation(toolprpanel_detail::kFaceNames[face]) + _(" Image:"));
    group->Add(row.label, 0, wxBOTTOM, 2);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    row.enableCheck = new mySkinCheckBox(this, kFirstFaceCheck + face, wxEmptyString);
    row.loadButton = new myPropertiesButtonHalf(this, kFirstLoadTexture + face, _("Load"));
    line->Add(row.enableCheck, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    line->Add(row.loadButton, 0, wxALIGN_CENTER_VERTICAL);
    group->Add(line);
    row.fileName = new myStaticText(this, wxID_ANY, _("No Image"));
    group->Add(row.fileName, 0, wxTOP, 2);
    sectionSizer[1]->Add(group, 0, wxALL, kBorder);
}

// Offers one model per .cfg file of the model folder. If the folder is missing or can't be opened,
// the choice stays empty.
void ToolPrPanel::FillModelChoice()
{
    modelChoice->Clear();
    wxDir folder(Prop::kModelFolder);
    if (!wxDir::Exists(Prop::kModelFolder) || !folder.IsOpened())
        return;
    wxArrayString names;
    wxString file;
    // The item name is the file name without folder and extension, so "Marimba.cfg" gives
    // "Marimba".
    for (bool more = folder.GetFirst(&file, "*.cfg", wxDIR_FILES); more; more = folder.GetNext(&file))
        names.Add(wxFileName(file).GetName());
    // Sorts by untranslated name, so the translated entries may not appear in alphabetical order.
    names.Sort();
    // The user sees the translation, while the client data keeps the original name, which is what
    // identifies the model. The choice owns the ModelName3D objects and deletes them with its
    // items.
    for (const wxString& name : names)
        modelChoice->Append(wxGetTranslation(name), new ModelName3D(name));
    // If there is no such model, FindString returns wxNOT_FOUND and nothing is selected.
    modelChoice->SetSelection(modelChoice->FindString(wxGetTranslation("Marimba")));
}

// Null when no tool is attached or it is of another class, so the result must be tested.
ToolProps* ToolPrPanel::GetPropsTool() const
{
    return dynamic_cast<ToolProps*>(tool);
}

mySpinCtrlFloat* ToolPrPanel::GetSpin(int id) const
{
    return id == kWidth ? widthSpin : id == kHeight ? heightSpin : id == kDepth ? depthSpin : nullptr;
}

// ---- the listed props

std::shared_ptr<Performer> ToolPrPanel::GetCurrentPropPerformer() const
{
    // The range test covers an empty list as well as an index left over from a longer one.
    if (currentIndex < 0 || currentIndex >= currentProps->GetSize())
        return nullptr;
    return currentProps->GetPerformerAt(currentIndex);
}

std::string ToolPrPanel::GetCurrentPropName() const
{
    std::shared_ptr<Performer> performer = GetCurrentPropPerformer();
    return performer ? performer->GetName() : std::string();
}

// The whole flag matters only in edit-combined mode. With currentPart at 2 on a combined prop,
// false gives part 2 and true gives the combined prop itself; a prop that isn't combined is
// returned either way. Null when there is no current performer or it has no prop.
PropBase* ToolPrPanel::GetCurrentProp(bool whole) const
{
    std::shared_ptr<Performer> performer = GetCurrentPropPerformer();
    PropBase* prop = performer ? performer->GetProp() : nullptr;
    if (prop && editCombined && !whole && prop->IsMulti())
        return static_cast<PropMulti*>(prop)->GetPart(currentPart);
    return prop;
}

// Null for a combined prop as well as for none. IsMulti is what makes the downcast valid, here and
// in the functions below.
Prop* ToolPrPanel::GetCurrentSingleProp(bool whole) const
{
    PropBase* prop = GetCurrentProp(whole);
    return prop && !prop->IsMulti() ? static_cast<Prop*>(prop) : nullptr;
}

// Searches from the current prop onwards and wraps round, so a combined current prop falls back to
// the next single one. With four listed and currentIndex 2 the order is 2, 3, 0, 1. An empty list
// skips the loop, so there is no modulo by zero. In edit-combined mode there is no fallback: it is
// the current part or null.
Prop* ToolPrPanel::GetDisplayProp() const
{
    if (editCombined)
        return GetCurrentSingleProp(false);
    const int size = currentProps->GetSize();
    const int start = currentIndex >= 0 && currentIndex < size ? currentIndex : 0;
    for (int step = 0; step < size; ++step)
    {
        std::shared_ptr<Performer> performer = currentProps->GetPerformerAt((start + step) % size);
        PropBase* prop = performer ? performer->GetProp() : nullptr;
        if (prop && !prop->IsMulti())
            return static_cast<Prop*>(prop);
    }
    return nullptr;
}

// The targets of an edit, in listing order. In edit-combined mode that is just the current part,
// or nothing if the current prop isn't combined, which differs from GetCurrentProp(false), as that
// returns the plain prop.
std::vector<PropBase*> ToolPrPanel::GetListedPropBases() const
{
    std::vector<PropBase*> out;
    if (editCombined)
    {
        PropBase* whole = GetCurrentProp(true);
        PropBase* part = whole && whole->IsMulti() ? static_cast<PropMulti*>(whole)->GetPart(currentPart) : nullptr;
        if (part)
            out.push_back(part);
        return out;
    }
    for (int i = 0; i < currentProps->GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = currentProps->GetPerformerAt(i); performer && performer->GetProp())
            out.push_back(performer->GetProp());
    return out;
}

// Leaves out combined props, which have no single type or size of their own to edit: two
// rectangles and one combined prop give two entries.
std::vector<Prop*> ToolPrPanel::GetListedProps() const
{
    std::vector<Prop*> out;
    for (PropBase* prop : GetListedPropBases())
        if (!prop->IsMulti())
            out.push_back(static_cast<Prop*>(prop));
    return out;
}

// Combined props don't count, since GetListedProps drops them, and an empty list gives true.
// ShowProp asks only after it has found a single prop to display. The answer is false for a part
// of a combined prop.
bool ToolPrPanel::AllListedAreModels() const
{
    if (editCombined)
        return false;
    for (const Prop* prop : GetListedProps())
        if (prop->GetType() != kPropModel)
            return false;
    return true;
}

// Stricter than AllListedAreModels: a performer without a prop makes it false. An empty list still
// gives true, so callers should know that something is listed.
bool ToolPrPanel::AllListedAreCombined() const
{
    if (editCombined)
        return false;
    for (int i = 0; i < currentProps->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = currentProps->GetPerformerAt(i);
        PropBase* prop = performer ? performer->GetProp() : nullptr;
        if (!prop || !prop->IsMulti())
            return false;
    }
    return true;
}

void ToolPrPanel::SetListedShown(bool shown)
{
    for (int i = 0; i < currentProps->GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = currentProps->GetPerformerAt(i))
            performer->SetShown(shown);
}

std::vector<std::string> ToolPrPanel::ListedNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < currentProps->GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = currentProps->GetPerformerAt(i))
            names.push_back(performer->GetName());
    return names;
}

void ToolPrPanel::EnableStanding(bool enable)
{
    standingLabel->Enable(enable);
    standingCheck->Enable(enable);
}

void ToolPrPanel::EnableFaceRows(bool enable)
{
    for (PropFaceRow& row : faceRows)
        row.Enable(enable);
}

// ---- the display

void ToolPrPanel::RefreshListedProps()
{
    // The list is frozen in edit-combined mode, so a changed selection can't replace the combined
    // prop whose parts are being edited.
    if (editCombined)
        return;
    // Must come before Clear, while the old members can still be reached. A performer that has
    // left the selection would otherwise stay hidden.
    SetListedShown(true);
    currentProps->Clear();
    if (PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(true))
        for (int i = 0; i < selection->GetSize(); ++i)
        {
            std::shared_ptr<Performer> performer = selection->GetPerformerAt(i);
            if (performer && performer->IsProp())
            {
                performer->SetShown(false);
                currentProps->AddMember(performer);
            }
        }
    // The position is kept, not the performer. If the current index is 2 and the selection shrinks
    // to two props, the first prop and its first part become current; an index still in range
    // leaves both values alone.
    if (currentIndex < 0 || currentIndex >= currentProps->GetSize())
    {
        currentIndex = 0;
        currentPart = 0;
    }
}

void ToolPrPanel::UpdateToolDisplay()
{
    // Holds back repainting until the function returns, so clearing and refilling the list doesn't
    // flicker.
    wxWindowUpdateLocker frozen(this);
    // Comes first because the current prop looked up below depends on the refreshed list.
    RefreshListedProps();

    propList->Clear();
    // The whole prop, even in edit-combined mode: the list box holds performers, and a part would
    // match none of them.
    PropBase* whole = GetCurrentProp(true);
    std::unique_ptr<PerformerGroup> props(PerformerListSingleton::Instance()->CreatePropsGroup());
    for (int i = 0; props && i < props->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = props->GetPerformerAt(i);
        if (!performer)
            continue;
        // The item's client data shares ownership of the performer, so it remains valid after the
        // temporary group is freed at the end of this function.
        const int item = propList->Append(zeq::codec::FromNarrow(performer->GetTag()), new PerformerProp(performer));
        if (whole && performer->GetProp() == whole)
            propList->SetSelection(item);
    }

    if (PropBase* prop = GetCurrentProp(false))
        ShowProp(prop);
    else
        ShowNoProp();
}

void ToolPrPanel::ShowNoProp()
{
    // Disables the section first and then gives New back, since creating a prop needs no current
    // one. The reverse order would leave New disabled.
    EnableSection(0, false);
    newButton->Enable(true);
    EnableSection(1, false);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->SetFollowPerformerName(std::string());
    roster->SetFollowPerformer(false);
    // Repeated refreshes without a prop pass over this, as the flag is cleared below. Unlike the
    // destructor, this sets the perspective type after the pop.
    if (cameraPushed)
    {
        if (Camera* camera = toolprpanel_detail::GetCameraIfAny())
        {
            camera->SetViewTypeLocked(false);
            camera->PopView();
            camera->SetViewType(Camera::kPerspective);
        }
        cameraPushed = false;
    }
    // ChangeValue sends no text event, where SetValue would run OnTextLabel as if the user had
    // typed.
    labelField->ChangeValue(wxEmptyString);
    widthSpin->SetValue(0.0f);
    heightSpin->SetValue(0.0f);
    depthSpin->SetValue(0.0f);
    colourPicker->SetColour(toolprpanel_detail::kNoPropColour);
    for (PropFaceRow& row : faceRows)
    {
        row.enableCheck->SetValue(false);
        row.fileName->SetLabel(_("No Image"));
    }
    propList->SetSelection(wxNOT_FOUND);
    replaceButton->Enable(false);
}

// Takes the prop returned by GetCurrentProp(false), so in edit-combined mode it may be a part. The
// edit fields are filled from GetDisplayProp instead, which can be a different prop when the
// current one is combined.
void ToolPrPanel::ShowProp(PropBase* prop)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->SetFollowPerformerName(GetCurrentPropName());
    roster->SetFollowPerformer(true);
    // The view is pushed for the first prop shown; moving on to another prop changes just the
    // followed name. Pushing again would leave views on the stack that nothing pops.
    if (!cameraPushed)
    {
        if (Camera* camera = toolprpanel_detail::GetCameraIfAny())
        {
            // The push precedes the changes so that they can be undone by the pop, and the lock
            // follows the type it is meant to hold.
            camera->PushView();
            camera->SetViewType(Camera::kPerspective);
            camera->SetViewTypeLocked(true);
            camera->SetPanMode(false);
        }
        cameraPushed = true;
    }
    EnableSection(0, true);
    // The performer is looked up by name, but the field shows its tag.
    if (std::shared_ptr<Performer> performer = roster->GetPerformerByName(GetCurrentPropName()))
        labelField->ChangeValue(zeq::codec::FromNarrow(performer->GetTag()));
    standingCheck->SetValue(prop->IsStandable());
    PropBase* whole = GetCurrentProp(true);
    if (editCombined)
    {
        combineButton->Enable(false);
        editButton->Enable(true);
    }
    else
    {
        // Combining takes at least two listed props. Edit Combined needs a combined current prop
        // to start with, yet stays enabled throughout edit-combined mode.
        combineButton->Enable(currentProps->GetSize() >= 2);
        editButton->Enable(whole != nullptr && whole->IsMulti());
    }
    // With no single prop among them there is no type, size or face to show. Standing belongs to
    // combined props too, so it is enabled again after the section is disabled.
    if (AllListedAreCombined())
    {
        EnableSection(1, false);
        EnableStanding(true);
        return;
    }
    Prop* display = GetDisplayProp();
    // Happens for instance when the current part is itself a combined prop.
    if (!display)
        return;
    EnableSection(1, true);
    // EnableSection has just enabled everything, so these branches only take controls away. One
    // rectangle among several models is enough to keep the face rows and disable the model choice.
    if (AllListedAreModels())
    {
        EnableFaceRows(false);
        modelChoice->Enable(true);
    }
    else
        modelChoice->Enable(false);
    typeChoice->SetSelection(display->GetType());
    modelChoice->SetSelection(modelChoice->FindString(wxGetTranslation(display->GetModelName())));
    // The fields show the stored size times 20, so 1.5 appears as 30. Depth is v[1] and height is
    // v[2], which is not the order of the fields on the pane.
    widthSpin->SetValue(display->GetSize().v[0] * 20.0f);
    heightSpin->SetValue(display->GetSize().v[2] * 20.0f);
    depthSpin->SetValue(display->GetSize().v[1] * 20.0f);
    const VECTOR3& colour = display->GetColour();
    using toolprpanel_detail::ColourByte;
    colourPicker->SetColour(wxColour(ColourByte(colour.v[0]), ColourByte(colour.v[1]), ColourByte(colour.v[2])));
    for (int face = 0; face < Prop::kFaces; ++face)
    {
        PropFaceRow& row = faceRows[static_cast<std::size_t>(face)];
        row.enableCheck->SetValue(display->IsFaceEnabled(face));
        const wxString& path = display->GetFacePath(face);
        // Shows the file name without its folder, so "images/flag.png" reads "flag.png".
        row.fileName->SetLabel(path.empty() ? _("No Image") : wxFileName(path).GetFullName());
    }
    replaceButton->Enable(true);
}
