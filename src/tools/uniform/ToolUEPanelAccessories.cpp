// The uniform editor's preview figure: the base model and its instance, the accessories worn on
// the body regions with their undo, the equipment held, and the preview picture.
#include <wx/choice.h>
#include <wx/glcanvas.h>
#include <wx/mstream.h>
#include <wx/translation.h>

#include <GL/gl.h>

#include "foundation/MiscFiles.h"
#include "tools/host/ToolHost.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "tools/uniform/ToolUEPanel.h"
#include "models/UAUniformAccessory.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

// Each region holds at most one accessory, so whatever is worn there comes off first and a swap
// needs no separate detach. A null accessory is logged and changes nothing. On success the new
// accessory also becomes the current region, which callers that only re-dress the figure have to
// undo themselves.
void ToolUEPanel::AttachAccessory(ModelPart* accessory)
{
    if (accessory == nullptr)
    {
        ZLOG_ERROR("ToolUEPanel::AttachAccessory", "ToolUEPanel::AttachAccessory accessory is NULL.  Type: %s",
                   wxString("(none)"));
        return;
    }
    DetachAccessory(accessory->Accessory);
    _gui->SetCurrentModel(_modelName, _previewInstance);
    // Set before the part is attached, so that it goes on with the edited uniform's id as its
    // material set; without an edited uniform it keeps the set it had.
    accessory->materialSet = _uniform != nullptr ? _uniform->GetId() : accessory->materialSet;
    _gui->GetModelControl()->AttachPart(accessory);
    _attachedAccessories.push_back(accessory);
    _currentRegion = accessory;
}

void ToolUEPanel::DetachAccessory(const wxString& region)
{
    int index = -1;
    ModelPart* attached = FindAttachedAccessory(region, &index);
    if (attached == nullptr)
        return;
    _gui->SetCurrentModel(_modelName, _previewInstance);
    _gui->GetModelControl()->DetachPart(attached);
    // FindAttachedAccessory filled in index, and nothing since has touched the list, so it still
    // names this accessory's slot. _currentRegion is left alone even when it points at the part
    // just removed.
    _attachedAccessories.erase(_attachedAccessories.begin() + index);
}

void ToolUEPanel::DetachAllAccessories()
{
    // Detaching from the back means no elements shift. The region string passed by reference
    // belongs to the part, not to the list, so it outlives the erase.
    while (!_attachedAccessories.empty())
        DetachAccessory(_attachedAccessories.back()->Accessory);
}

// Accessories are matched by region, not by name. When nothing is worn there the result is null
// and index stays as the caller set it, so test the pointer before using index.
ModelPart* ToolUEPanel::FindAttachedAccessory(const wxString& region, int* index)
{
    for (std::size_t i = 0; i < _attachedAccessories.size(); ++i)
        if (_attachedAccessories[i]->Accessory == region)
        {
            if (index != nullptr)
                *index = static_cast<int>(i);
            return _attachedAccessories[i];
        }
    return nullptr;
}

void ToolUEPanel::ReattachAccessories()
{
    // Dressing the figure again leaves the region being edited where it was.
    ModelPart* region = _currentRegion;
    // The worn accessories are dropped and rebuilt from the uniform's mesh names, so with no
    // edited uniform the figure ends up bare. A mesh for which no part is found is skipped.
    DetachAllAccessories();
    if (_uniform != nullptr)
    {
        ModelControl* models = _gui->GetModelControl();
        for (const wxString& mesh : _uniform->GetAccessories())
            if (ModelPart* part = models->GetPartByMesh(mesh))
                AttachAccessory(part);
    }
    // Needed because every AttachAccessory call above moved _currentRegion to the part it
    // attached.
    _currentRegion = region;
}

// Call this before the change: the old side of the undo entry is read from what the figure wears
// now. After the change, old and new would be the same.
void ToolUEPanel::PushAccessoryUndo(const wxString& region, const wxString& newName, ModelPart* newAccessory)
{
    ModelPart* old = FindAttachedAccessory(region);
    const wxString oldName = old != nullptr ? old->Name : wxString("None");
    _undoHistory->AddUndo(new UAUniformAccessory(this, region, oldName, old, newName, newAccessory));
}

void ToolUEPanel::PopulateAccessoryChoices()
{
    std::vector<wxChoice*> all = _accessoryChoices;
    all.push_back(_equipChoice);
    for (wxChoice* choice : all)
    {
        choice->Clear();
        // "None" stays at index 0 and carries no part, which is how the choice handlers recognise
        // it.
        choice->Append(_("None"));
        choice->SetSelection(0);
    }
    ModelControl* models = _gui->GetModelControl();
    _gui->SetCurrentModel(_modelName, _previewInstance);
    if (auto* parts = models->GetCurrentModelParts())
        for (auto& part : *parts)
            if (wxChoice* choice = GetAccessoryChoice(part->Accessory))
                choice->Append(wxGetTranslation(part->Name), part.get());
    // Matches the equipment SetBaseModel puts in the figure's hands: the trumpet for "James", the
    // Saber otherwise. Selecting from code sends no event, so OnChoiceEquip does not run.
    _equipChoice->SetStringSelection(_modelName == "James" ? _("trumpet") : _("Saber"));
}

void ToolUEPanel::SelectAccessoryChoices()
{
    for (wxChoice* choice : _accessoryChoices)
        choice->SetSelection(0);
    for (ModelPart* accessory : _attachedAccessories)
    {
        const std::vector<wxString>& regions = AccessoryRegions();
        // Accessories outside the listed regions are passed over, since the choice returned for
        // the region is used without a null check.
        if (std::find(regions.begin(), regions.end(), accessory->Accessory) != regions.end())
            GetAccessoryChoice(accessory->Accessory)->SetStringSelection(wxGetTranslation(accessory->Name));
    }
}

void ToolUEPanel::OnChoiceHead(wxCommandEvent& event) { OnChoiceAccessory("Head", event); }
void ToolUEPanel::OnChoiceArms(wxCommandEvent& event) { OnChoiceAccessory("Arms", event); }
void ToolUEPanel::OnChoiceBody(wxCommandEvent& event) { OnChoiceAccessory("Body", event); }
void ToolUEPanel::OnChoiceNeck(wxCommandEvent& event) { OnChoiceAccessory("Neck", event); }
void ToolUEPanel::OnChoiceShoulders(wxCommandEvent& event) { OnChoiceAccessory("Shoulders", event); }
void ToolUEPanel::OnChoiceLegs(wxCommandEvent& event) { OnChoiceAccessory("Legs", event); }
void ToolUEPanel::OnChoiceFeet(wxCommandEvent& event) { OnChoiceAccessory("Feet", event); }

// Shared by the seven region handlers. The chosen part comes from the item's client data; "None"
// or an index out of range leaves it null, which means take the accessory off.
void ToolUEPanel::OnChoiceAccessory(const wxString& region, wxCommandEvent& event)
{
    wxChoice* choice = GetAccessoryChoice(region);
    const int item = event.GetInt();
    ModelPart* part = nullptr;
    if (choice != nullptr && item >= 0 && item < static_cast<int>(choice->GetCount()))
        part = static_cast<ModelPart*>(choice->GetClientData(static_cast<unsigned>(item)));
    // Recorded before anything is attached or detached, because PushAccessoryUndo looks up the
    // accessory still being worn.
    PushAccessoryUndo(region, part != nullptr ? part->Name : wxString("None"), part);
    if (part == nullptr)
        DetachAccessory(region);
    else
    {
        AttachAccessory(part);
        // A uniform that has never covered this accessory has no material for it, so the default
        // one is loaded; an existing material is kept.
        if (_uniform != nullptr && !_uniform->HasMaterial(part->Id))
            LoadDefaultMaterial(part);
    }
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

void ToolUEPanel::OnChoiceEquip(wxCommandEvent& event)
{
    wxString equipment = "None";
    // The part is taken from the event if it carries one, otherwise from the selected item. Index
    // 0 is "None", so only items above it are looked up.
    if (auto* part = static_cast<ModelPart*>(event.GetClientData()))
        equipment = part->Name;
    else if (const int item = event.GetInt(); item > 0 && item < static_cast<int>(_equipChoice->GetCount()))
        if (auto* chosen = static_cast<ModelPart*>(_equipChoice->GetClientData(static_cast<unsigned>(item))))
            equipment = chosen->Name;
    _gui->SetCurrentModel(_modelName, _previewInstance);
    _gui->GetModelControl()->SetEquipment(equipment);
    _gui->UpdateModelAnimation(0.1, ModelGroup::kUpperBody);
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

// Does not release the previous preview instance: _previewInstance is simply overwritten, so when
// switching figures call ReleasePreviewModel first, as OnChoiceModel does.
void ToolUEPanel::SetBaseModel(const wxString& model)
{
    // A uniform the panel holds of the figure edited so far goes with it.
    prv_DropOwnedUniform();
    _modelName = model;
    ModelGroup* group = GetEditedModelGroup();
    // The group's first loaded uniform becomes the edited one, or none if the group is missing or
    // has nothing loaded.
    _uniform = group != nullptr && !group->GetLoadedUniforms().empty() ? group->GetLoadedUniforms()[0] : nullptr;
    ModelControl* models = _gui->GetModelControl();
    _previewInstance = models->NewModelInstance(model);
    models->SetEquipment(model == "James" ? "trumpet" : "Saber");
    _gui->SetCurrentModel(_modelName, _previewInstance);
    SetUniform(_previewInstance, _uniform);
}

void ToolUEPanel::ReleasePreviewModel()
{
    // The accessories went with the instance that wore them.
    _attachedAccessories.clear();
    if (_previewInstance < 0)
        return;
    _gui->SetCurrentModel(_modelName, _previewInstance);
    if (ModelGroup* group = GetEditedModelGroup())
        group->DeleteModelSetInstance(_previewInstance);
    // Marks the preview as gone, so a second call returns early instead of deleting the instance
    // again.
    _previewInstance = -1;
}

void ToolUEPanel::OnChoiceModel(wxCommandEvent& event)
{
    if (!prv_AskToLeaveUniform())
    {
        // The control already shows the new figure when this handler runs, so a cancelled question
        // has to put the old selection back.
        _modelChoice->SetSelection(_modelName == "James" ? 0 : 1);
        return;
    }
    const wxString model = event.GetInt() == 0 ? "James" : "Sally";
    if (model == _modelName)
        return;
    // Kept by name, because a part pointer from the old figure cannot stand for the matching
    // region of the new one.
    const wxString regionName = _currentRegion != nullptr ? _currentRegion->Name : wxString();
    ReleasePreviewModel();
    ResetRegionColours();
    SetBaseModel(model);
    // The same region of the new figure, else its "ShirtFront" (PopulateRegionChoice).
    _currentRegion = _gui->GetModelControl()->GetPartByName(regionName);
    PopulateAccessoryChoices();
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

wxRect ToolUEPanel::PreviewStrip(int width, int height)
{
    // For a 1000 x 800 view, h is 640 and w is 640 * 4 / 9 = 284, giving x = 500 - 142 = 358 and y
    // = 160. Counted from the bottom, rows 160 to 799 are read, so the lowest fifth is left out.
    const int h = static_cast<int>(static_cast<double>(height) * 0.8);
    const int w = h * 4 / 9;
    return wxRect(width / 2 - w / 2, height - h, w, h);
}

wxImage ToolUEPanel::CapturePreviewImage()
{
    ToolHost* frame = ToolHost::Get();
    MainPane* main = frame != nullptr ? frame->GetPanelMain() : nullptr;
    GL_Window* view = main != nullptr ? main->GetGLWindow() : nullptr;
    if (view == nullptr || !view->SetCurrentContext())
        return wxImage();
    // Drawn into the back buffer and read before anything is shown.
    if (!view->RenderWithoutShowing())
        return wxImage();
    glFinish();
    // glReadPixels counts physical pixels, while the client size may be in logical ones on a
    // scaled display.
    const wxSize size = view->GetClientSize() * view->GetContentScaleFactor();
    const wxRect strip = PreviewStrip(size.x, size.y);
    if (strip.width <= 0 || strip.height <= 0)
        return wxImage();
    // Allocated with malloc because the wxImage built at the end takes the buffer over and
    // releases it with free.
    auto* pixels = static_cast<unsigned char*>(malloc(static_cast<std::size_t>(strip.width) * strip.height * 3));
    // Rows must be packed without padding. With the default alignment of 4, a 285 pixel wide strip
    // would take 856 bytes a row instead of 855 and run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(strip.x, strip.y, strip.width, strip.height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    const std::size_t row = static_cast<std::size_t>(strip.width) * 3;
    std::vector<unsigned char> swap(row);
    // OpenGL delivers the bottom row first and wxImage expects the top row first, so rows are
    // swapped end for end. With 5 rows, 0 and 4 then 1 and 3 change places, and row 2 stays.
    for (int i = 0; i < strip.height / 2; ++i)
    {
        unsigned char* top = pixels + static_cast<std::size_t>(i) * row;
        unsigned char* bottom = pixels + static_cast<std::size_t>(strip.height - 1 - i) * row;
        std::copy(top, top + row, swap.data());
        std::copy(bottom, bottom + row, top);
        std::copy(swap.begin(), swap.end(), bottom);
    }
    return wxImage(strip.width, strip.height, pixels);
}

bool ToolUEPanel::SavePreviewImage(const wxString& folder)
{
    if (_uniform != nullptr)
        _uniform->SetPreview("Preview.jpg");
    // Must precede the capture, which draws the view from wherever its camera stands.
    SetupPreviewCamera();
    const wxImage image = CapturePreviewImage();
    if (!image.IsOk())
        return false;
    // The picture is encoded in memory first, so a failed encoding returns before the file in the
    // folder is touched.
    wxMemoryOutputStream jpeg;
    if (!image.SaveFile(jpeg, wxBITMAP_TYPE_JPEG))
        return false;
    std::string bytes(jpeg.GetSize(), '\0');
    jpeg.CopyTo(bytes.data(), bytes.size());
    std::string error;
    if (!zeq::files::SaveFileAtomically(folder + "Preview.jpg", [&](std::ostream& out) { out << bytes; }, &error))
    {
        ZLOG_ERROR("ToolUEPanel::SavePreviewImage", "the preview '%s' was not written: %s", folder + "Preview.jpg",
                   wxString::FromUTF8(error));
        return false;
    }
    return true;
}
