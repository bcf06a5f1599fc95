// The props panel's combining of the listed props into one, its edit-combined mode, its face
// images and its prop files.
#include <memory>

#include <wx/filename.h>
#include <wx/image.h>

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/MiscFiles.h"
#include "foundation/VECTOR2.h"
#include "foundation/WindowServices.h"
#include "models/props/Prop.h"
#include "models/props/PropFile.h"
#include "models/props/PropMulti.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "tools/host/ToolHost.h"
#include "widgets/myPropertiesButton.h"
#include "tools/props/ToolPrPanel.h"
#include "tools/props/ToolProps.h"
#include "undo/UndoSingleton.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace toolprpanel_combine
{
// Pairs of description and pattern split by bars; the save and load dialogs both pass the string
// through wxGetTranslation when they open.
const char* const kPropWildcard = "Tremolan Prop (*.prp)|*.prp|All Files (*.*)|*.*";

// The part placed in the combined prop's frame: a prop standing at point (facing) with its own
// angle and offset, seen from a carrier at base facing baseFacing.
void AddInPlace(PropMulti& combined, Prop* part, float facing, const VECTOR3& point, float baseFacing,
                const VECTOR3& base)
{
    // The offset is turned by the part's own facing and shifted by the distance between the two
    // performers, which gives field axes measured from the carrier; turning back by baseFacing
    // gives the carrier's axes. Example: carrier at (10, 4) facing 180, prop at (13, 4) facing 0
    // with no angle or offset. onField is (3, 0), local is (-3, 0) and the part's angle is 0 - 180
    // + 0 = -180, so drawing it under the carrier's turn puts it back at (13, 4). Height is
    // dropped: z becomes 0.
    const VECTOR2 own = VECTOR2(part->GetOffset()).Rotate(facing);
    const VECTOR2 onField(own.v[0] + point.v[0] - base.v[0], own.v[1] + point.v[1] - base.v[1]);
    const VECTOR2 local = onField.Rotate(-baseFacing);
    combined.AddPart(part, facing - baseFacing + part->GetAngle(), VECTOR3(local.v[0], local.v[1], 0.0f));
}

void SetCanvasClicks(ToolProps* tool, bool on)
{
    if (tool)
        tool->SetTakesCanvasClicks(on);
}

// Does nothing when there is no Gui or it has no camera, so the mode switch works without a view.
void SetViewType(int type)
{
    if (Gui* gui = GetGui(); gui && gui->GetCamera())
        gui->GetCamera()->SetViewType(type);
}
} // namespace toolprpanel_combine

bool ToolPrPanel::ConfirmCombine()
{
    const wxString text = _("WARNING: Combining these props will") + "\n" + _("DELETE the drill for all selected props") +
                          "\n" + _("EXCEPT for the currently highlighted prop.") + "\n\n" + _("THIS CANNOT BE UNDONE!") +
                          "\n\n" + _("Do you wisth to continue?");
    // Cancel is the default button, so confirming the dialog without choosing does not start the
    // deletion.
    const int answer = PromptService::Instance().ShowMessage(
        text, _("Tremolan Combine Props"), wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE | wxSTAY_ON_TOP,
        this);
    return answer == wxOK;
}

// Every prop keeps where it stood on the field at the current count: its position and facing, and
// its own angle and offset (a single prop's too), are carried into the current performer's frame.
void ToolPrPanel::OnButtonCombine(wxCommandEvent&)
{
    using toolprpanel_combine::AddInPlace;
    if (editCombined || !ConfirmCombine())
        return;
    std::shared_ptr<Performer> carrier = GetCurrentPropPerformer();
    if (!carrier)
        return;
    // Detaching hands the prop over to this method, and the carrier stands without one until
    // SetProp near the end. An early return added in between would lose the prop.
    std::unique_ptr<PropBase> own(carrier->DetachProp());
    if (!own)
        return;
    std::unique_ptr<PropMulti> combined;
    // A carrier that already holds a combined prop keeps that object: its parts are in the
    // carrier's frame already and need no conversion. A single prop is wrapped as the first part
    // with its own angle and offset, which is what AddInPlace would yield for a performer standing
    // exactly on the carrier.
    if (own->IsMulti())
        combined.reset(static_cast<PropMulti*>(own.release()));
    else
    {
        combined = std::make_unique<PropMulti>();
        auto* single = static_cast<Prop*>(own.release());
        combined->AddPart(single, single->GetAngle(), single->GetOffset());
    }
    const float baseFacing = ToolProps::FacingOf(*carrier);
    const VECTOR3 base = carrier->GetPosition();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // The others are gathered with shared ownership before anything is deleted, so the loop below
    // does not walk currentProps while performers are being removed from the roster.
    std::vector<std::shared_ptr<Performer>> others;
    for (int i = 0; i < currentProps->GetSize(); ++i)
        if (i != currentIndex)
            if (std::shared_ptr<Performer> other = currentProps->GetPerformerAt(i))
                others.push_back(other);
    for (const std::shared_ptr<Performer>& other : others)
    {
        // A performer without a prop is skipped before the delete call and so stays in the drill.
        std::unique_ptr<PropBase> taken(other->DetachProp());
        if (!taken)
            continue;
        const float facing = ToolProps::FacingOf(*other);
        const VECTOR3 point = other->GetPosition();
        if (taken->IsMulti())
        {
            // Parts are copied because taken destroys the other combined prop at the end of this
            // pass, while AddPart needs objects that live on. Each part's own angle and offset are
            // relative to the other performer, so the same conversion serves parts and single
            // props. A single prop needs no copy and is released straight into the combined one.
            const auto& parts = static_cast<const PropMulti&>(*taken);
            for (std::size_t j = 0; j < parts.GetNumParts(); ++j)
                if (const Prop* part = parts.GetPart(j))
                    AddInPlace(*combined, new Prop(*part), facing, point, baseFacing, base);
        }
        else
            AddInPlace(*combined, static_cast<Prop*>(taken.release()), facing, point, baseFacing, base);
        // Listed performers are hidden from the performer list while the tool draws them itself;
        // the flag is put back before the performer is removed.
        other->SetShown(true);
        roster->DeletePerformerByName(wxString::FromUTF8(other->GetName()));
    }
    carrier->SetProp(combined.release());
    // The old index may lie past the end of the shortened list: a carrier at index 3 of four is
    // left alone once the other three are gone.
    currentIndex = 0;
    // The drill is marked as changed without an undo step, in line with the warning shown before.
    UndoSingleton::Instance()->MarkChanged();
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

// A toggle: the same handler enters and leaves the mode, and other methods call it to leave.
// Entering needs a combined prop as the current one; leaving does not look at the prop, so it also
// works after the prop performer has been deleted.
void ToolPrPanel::OnButtonMultiMode(wxCommandEvent&)
{
    ToolProps* owner = GetPropsTool();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (!editCombined)
    {
        PropBase* current = GetCurrentProp(false);
        if (!current || !current->IsMulti())
        {
            ZLOG_ERROR("ToolPrPanel::OnButtonMultiMode",
                       "ToolPrPanel::OnButtonMultiMode: Current Prop is not a PropMulti! not entering MultiMode");
            return;
        }
        // The flag and currentPart have to be set before SyncRotateWidget, which returns at once
        // outside this mode and reads the current part.
        editCombined = true;
        toolprpanel_combine::SetCanvasClicks(owner, true);
        editButton->SetLabel("Exit Combined Edit");
        toolprpanel_combine::SetViewType(Camera::kModelPreview);
        roster->SetShowSelectionWidgets(false);
        currentPart = 0;
        if (owner)
            owner->SyncRotateWidget();
    }
    else
    {
        editCombined = false;
        toolprpanel_combine::SetCanvasClicks(owner, false);
        editButton->SetLabel("Edit Combined");
        roster->SetShowSelectionWidgets(true);
        toolprpanel_combine::SetViewType(Camera::kPerspective);
    }
    editButton->Refresh();
    currentPart = 0;
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

void ToolPrPanel::OnButtonLoadtexture(wxCommandEvent& event)
{
    // The buttons' ids run consecutively from kFirstLoadTexture in face order, so id
    // kFirstLoadTexture + 2 means face 2. Ids outside the faces are ignored.
    const int face = event.GetId() - kFirstLoadTexture;
    if (face < 0 || face >= Prop::kFaces)
        return;
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose an Image to Open");
    request.folder = zeq::misc::GetPropsDir(false);
    request.filter = _("Image Files") + wxImage::GetImageExtWildcard();
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (!path.empty())
    {
        // OpenGL calls act on the current context, so the main view's is selected before the face
        // images are loaded.
        if (ToolHost* frame = ToolHost::Get(); frame && frame->GetPanelMain() && frame->GetPanelMain()->GetGLWindow())
            frame->GetPanelMain()->GetGLWindow()->SetCurrentContext();
        for (Prop* prop : GetListedProps())
        {
            if (!prop->LoadFaceImage(path, face, true))
                ZLOG_ERROR("ToolPrPanel::OnButtonLoadtexture", "ToolPrPanel::OnButtonLoadtexture: Could not load %s",
                           wxFileName(path).GetFullName());
            prop->SetFaceEnabled(face, true);
            // A front image on a cutout switches on the back face as well; for other types just
            // the chosen face is enabled.
            if (face == Prop::kFront && prop->GetType() == kPropCutout)
                prop->SetFaceEnabled(Prop::kBack, true);
        }
        UndoSingleton::Instance()->MarkChanged();
    }
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

void ToolPrPanel::OnButtonSaveProp(wxCommandEvent&)
{
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Save a Prop");
    request.folder = zeq::misc::GetPropsDir(true);
    request.filter = wxGetTranslation(toolprpanel_combine::kPropWildcard);
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return;
    wxString error;
    // Asking with false yields the selected part in edit-combined mode, so there a single part is
    // written and not the whole combined prop. A failed save supplies the text shown to the user.
    if (!PropFile::Save(path, GetCurrentProp(false), error))
        PromptService::Instance().ShowMessage(error, _("Tremolan Error"), wxOK | wxICON_ERROR | wxCENTRE | wxSTAY_ON_TOP,
                                              this);
}

void ToolPrPanel::OnButtonLoadProp(wxCommandEvent&)
{
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose a prop to open");
    request.folder = zeq::misc::GetPropsDir(true);
    request.filter = wxGetTranslation(toolprpanel_combine::kPropWildcard);
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return;
    wxString error;
    // The file is read completely before the drill is touched, so a file that fails to load leaves
    // the current prop as it was.
    std::unique_ptr<PropBase> loaded = PropFile::Load(path, error);
    if (!loaded)
    {
        PromptService::Instance().ShowMessage(error, _("Tremolan Error"), wxOK | wxICON_ERROR | wxCENTRE | wxSTAY_ON_TOP,
                                              this);
        return;
    }
    std::shared_ptr<Performer> performer = GetCurrentPropPerformer();
    // With no current prop performer, one is created with a plain prop, which the loaded one then
    // replaces. Creation can fail too, hence the second check.
    if (!performer)
    {
        CreateProp(false);
        performer = GetCurrentPropPerformer();
    }
    if (!performer)
        return;
    if (editCombined)
    {
        // The current part is what was saved in this mode; leave the combined prop whole.
        wxCommandEvent leave;
        // The event is a dummy. Since editCombined is true here, the toggle takes its leaving
        // branch.
        OnButtonMultiMode(leave);
    }
    // The detached prop belongs to the caller and is deleted here; deleting null is harmless if
    // the performer had none. After that the performer takes over the loaded prop.
    delete performer->DetachProp();
    performer->SetProp(loaded.release());
    UndoSingleton::Instance()->MarkChanged();
    PerformerListSingleton::Instance()->UpdatePropsThenPerformers();
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

void ToolPrPanel::OnButtonReplace(wxCommandEvent& event)
{
    OnButtonLoadProp(event);
}
