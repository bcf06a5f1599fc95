// The uniform editor's regions: choosing the region, loading its texture and shape into the
// edited uniform's core material, copying them from another uniform, and the colour overlay.
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include <GL/gl.h>
#include <cal3d/cal3d.h>

#include "foundation/MiscFiles.h"
#include "tools/host/ToolHost.h"
#include "models/CalCoreModelLoader.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "widgets/mySkinCheckBox.h"
#include "tools/uniform/ToolUEPanel.h"
#include "undo/UAMultipleUndos.h"
#include "models/UAUniformColour.h"
#include "models/UAUniformTextureLoad.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace tooluepanel_regions
{
// The folder of a part's Basics and Shapes files: every "Sash" part shares "Sash".
wxString FolderName(const ModelPart* region)
{
    return region->Name.StartsWith("Sash") ? wxString("Sash") : region->Name;
}

// Replaces the map's texture: the holder keeps the new name, the old texture is deleted.
void ReplaceMap(CalCoreMaterial& material, int map, unsigned texture)
{
    // The map's user data points to an int that holds the OpenGL texture name. Without one there
    // is nothing to delete, and SetMapTexture attaches the new texture. Otherwise only the value
    // changes and the holder stays at its address. An OpenGL context must be current.
    auto* holder = static_cast<int*>(material.getMapUserData(map));
    if (holder == nullptr)
    {
        CalCoreModelLoader::SetMapTexture(material, map, texture);
        return;
    }
    // 0 is OpenGL's name for no texture, so it is not passed on for deletion.
    const auto old = static_cast<GLuint>(*holder);
    if (old != 0)
        glDeleteTextures(1, &old);
    *holder = static_cast<int>(texture);
}

void DeleteMapTextures(CalCoreMaterial& material)
{
    // The texture names are read out of the map user data, so they must be deleted before that
    // data is freed. Maps without a texture are skipped.
    for (int map = 0; map < material.getMapCount(); ++map)
        if (const auto texture = static_cast<GLuint>(CalCoreModelLoader::GetMapTexture(material, map)); texture != 0)
            glDeleteTextures(1, &texture);
    CalCoreModelLoader::FreeMapUserData(&material);
}
} // namespace tooluepanel_regions

// ---- Folders ----

wxString ToolUEPanel::GetModelFolder(bool withSlash) const
{
    // The other folder methods build on this one with the slash, since they append names directly.
    // For the model "James" the result is the uniforms folder followed by "James/".
    return zeq::misc::GetUniformsDir(true) + _modelName + (withSlash ? "/" : "");
}

wxString ToolUEPanel::GetBasicsFolder(const ModelPart* region, bool withSlash) const
{
    return GetModelFolder(true) + "Basics/" + tooluepanel_regions::FolderName(region) + (withSlash ? "/" : "");
}

wxString ToolUEPanel::GetShapesFolder(const ModelPart* region, bool withSlash) const
{
    return GetModelFolder(true) + "Shapes/" + tooluepanel_regions::FolderName(region) + (withSlash ? "/" : "");
}

wxString ToolUEPanel::GetDefaultTexturePath(const ModelPart* region) const
{
    // With an empty DefaultTexture this is only the folder, so LoadDefaultMaterial tests that
    // field as well as the file.
    return GetBasicsFolder(region, true) + region->DefaultTexture;
}

wxString ToolUEPanel::GetDefaultShapePath(const ModelPart* region) const
{
    // The folder is shared but the file is not: a part named "SashTop" gives a path ending in
    // "Shapes/Sash/SashTop_Default.tga".
    return GetShapesFolder(region, true) + region->Name + "_Default.tga";
}

// ---- Textures and shapes ----

bool ToolUEPanel::LoadTexture(const wxString& folder, const wxString& fileName, ModelPart* region, bool shape)
{
    using namespace tooluepanel_regions;
    ModelGroup* group = GetEditedModelGroup();
    if (region == nullptr || group == nullptr || _uniform == nullptr)
        return false;
    // Regions are split over two core models: ids below kFirstLowerRegion belong to the upper one,
    // the rest to the lower one.
    CalCoreModel* core =
        region->Id < ModelGroup::kFirstLowerRegion ? group->GetUpperCoreModel() : group->GetLowerCoreModel();
    if (core == nullptr)
        return false;
    const int set = region->materialSet;
    const int existing = core->getCoreMaterialId(region->Id, set);
    // _madeMaterials remembers which materials this method created, as pairs of region and
    // material id. Only those may be removed on undo; a material that came with the uniform stays.
    const auto made = std::make_pair(region->Id, existing);

    // Undoing the first texture of a region: the material it made goes again.
    if (fileName.empty() && !shape && existing >= 0 && _madeMaterials.count(made) != 0)
    {
        // The textures go while the material can still be reached, then the region's link to it,
        // then the material itself. Erasing the pair keeps a later material with the same id from
        // being taken for one made here.
        DeleteMapTextures(*core->getCoreMaterial(existing));
        core->setCoreMaterialId(region->Id, set, -1);
        core->unloadCoreMaterial(existing);
        _madeMaterials.erase(made);
        UniformMaterial& record = _uniform->GetMaterial(region->Id);
        // With the id back at -1, prv_IsWrittenRegion leaves the region out of the next save.
        record.materialId = -1;
        record.textureFile.Clear();
        record.shapeFile.Clear();
        // Makes the panel's preview the current instance, so that the model set fetched next is
        // the one being edited.
        _gui->SetCurrentModel(_modelName, _previewInstance);
        if (ModelSet* instance = _gui->GetModelControl()->GetCurrentModelSet())
        {
            CallyModel* model = region->Id < ModelGroup::kFirstLowerRegion ? instance->upper.get() : instance->lower.get();
            // The preview instance holds its own material ids, so changing the core model is not
            // enough. A body region has its one submesh set directly; an accessory's mesh looks
            // its materials up again through the material set.
            if (region->Accessory == "No")
                model->SetSubmeshMaterial(region->meshIndex, region->submeshIndex, -1);
            else if (CalMesh* mesh = model->GetCalModel()->getMesh(region->meshIndex))
                mesh->setMaterialSet(set);
        }
        return true;
    }

    const wxFileName file(folder, fileName);
    // An empty name that was not handled as an undo above also ends here, for instance when a
    // copied uniform has no shape for this region.
    if (fileName.empty() || !file.FileExists())
    {
        ZLOG_WARNING("ToolUEPanel::LoadTexture", "ToolUEPanel::LoadTexture: file '%s' doesn't exist.",
                     file.GetFullPath());
        return false;
    }
    PromptBusyScope busy;
    // A shape is the second map of a material whose first map is the texture, so it cannot create
    // the material itself. This is checked before the image is read.
    if (existing < 0 && shape)
    {
        ZLOG_ERROR("ToolUEPanel::LoadTexture",
                   "ToolUEPanel::LoadTexture: Could not load Shape because a texture has not been loaded yet.");
        PromptService::Instance().ShowMessage(_("You must choose a texture image before changing the shape."),
                                              _("Tremolan"), wxOK);
        return false;
    }
    // The image first: one that does not decode changes nothing.
    const unsigned texture = shape ? CalCoreModelLoader::LoadTextureAlpha(file.GetFullPath())
                                   : CalCoreModelLoader::LoadTexture(file.GetFullPath());
    // The loaders' result is used as an OpenGL texture name, and 0 names no texture, so it marks
    // the failure.
    if (texture == 0)
    {
        ZLOG_WARNING("ToolUEPanel::LoadTexture", "ToolUEPanel::LoadTexture: '%s' could not be read as an image.",
                     file.GetFullPath());
        return false;
    }

    int materialId = existing;
    CalCoreMaterial* material = nullptr;
    if (materialId < 0)
    {
        // The new material starts out white in all three colours, so that it does not tint the
        // texture. Once added, it is held by the core model and reached through its id.
        material = new CalCoreMaterial();
        const CalCoreMaterial::Color white = {255, 255, 255, 255};
        material->setAmbientColor(white);
        material->setDiffuseColor(white);
        material->setSpecularColor(white);
        material->setShininess(5.0f);
        // setMap needs the slot to exist, and reserve creates it. The null user data tells
        // ReplaceMap that there is no earlier texture to delete.
        material->reserve(1);
        CalCoreMaterial::Map first;
        first.userData = nullptr;
        material->setMap(0, first);
        materialId = core->addCoreMaterial(material);
        core->setCoreMaterialId(region->Id, set, materialId);
        // Noted so that undoing this load can remove the material again.
        _madeMaterials.insert(std::make_pair(region->Id, materialId));
        _gui->SetCurrentModel(_modelName, _previewInstance);
        // The preview instance was built without this material, so it is told about the new id in
        // the same two ways as in the removal above.
        if (ModelSet* instance = _gui->GetModelControl()->GetCurrentModelSet())
        {
            CallyModel* model = region->Id < ModelGroup::kFirstLowerRegion ? instance->upper.get() : instance->lower.get();
            if (region->Accessory == "No")
                model->SetSubmeshMaterial(region->meshIndex, region->submeshIndex, materialId);
            else if (CalMesh* mesh = model->GetCalModel()->getMesh(region->meshIndex))
                mesh->setMaterialSet(set);
        }
    }
    else
        material = core->getCoreMaterial(materialId);

    // Map 0 is the texture and map 1 the shape.
    const int map = shape ? 1 : 0;
    std::vector<CalCoreMaterial::Map>& maps = material->getVectorMap();
    // Adds empty maps until the wanted index exists: a shape for a material with one map starts at
    // size 1, 1 <= 1 adds a map, and size 2 ends the loop.
    while (static_cast<int>(maps.size()) <= map)
    {
        CalCoreMaterial::Map added;
        added.userData = nullptr;
        maps.push_back(added);
    }
    ReplaceMap(*material, map, texture);

    // The record follows the material, because SaveUniform hands both to the material file's
    // writer.
    UniformMaterial& record = _uniform->GetMaterial(region->Id);
    if (shape)
        record.SetShapeFile(file);
    else
        record.SetTextureFile(file);
    record.materialId = materialId;
    // The path is stored in two halves, the folder as the material's file name and the bare file
    // name in the map.
    material->setFilename(folder.utf8_string());
    CalCoreMaterial::Map& entry = material->getVectorMap()[static_cast<std::size_t>(map)];
    entry.strFilename = fileName.utf8_string();
    return true;
}

// Loads the region's default texture and then its default shape. The order is fixed, since
// LoadTexture refuses a shape while the region has no material. Success depends on the texture
// alone: a shape that is missing or fails to load is logged and the result is still true.
bool ToolUEPanel::LoadDefaultMaterial(ModelPart* region)
{
    if (region == nullptr)
        return false;
    const wxFileName texture(GetDefaultTexturePath(region));
    if (region->DefaultTexture.empty() || !texture.FileExists())
    {
        ZLOG_ERROR("ToolUEPanel::LoadDefaultMaterial", "ToolUEPanel::LoadDefaultMaterial(%s) texture doesn't exist.",
                   region->Name);
        return false;
    }
    if (!LoadTexture(texture.GetPathWithSep(), texture.GetFullName(), region, false))
    {
        ZLOG_ERROR("ToolUEPanel::LoadDefaultMaterial",
                   "ToolUEPanel::LoadDefaultMaterial(%s) texture couldn't be loaded.", region->Name);
        return false;
    }
    const wxFileName shape(GetDefaultShapePath(region));
    if (!shape.FileExists())
    {
        ZLOG_STATUS("ToolUEPanel::LoadDefaultMaterial", "ToolUEPanel::LoadDefaultMaterial(%s) shape doesn't exist.",
                    region->Name);
        return true;
    }
    if (!LoadTexture(shape.GetPathWithSep(), shape.GetFullName(), region, true))
        ZLOG_ERROR("ToolUEPanel::LoadDefaultMaterial",
                   "ToolUEPanel::LoadDefaultMaterial(%s) texture couldn't be loaded.", region->Name);
    return true;
}

// Splits "/a/b.png" into "/a/" and "b.png". Without a file name both results are empty, the form
// LoadTexture understands as no file. They are cleared first, so nothing from an earlier use
// remains.
void ToolUEPanel::prv_SplitFile(const wxFileName& file, wxString& folder, wxString& name)
{
    folder.clear();
    name.clear();
    if (!file.IsOk() || file.GetFullName().empty())
        return;
    folder = file.GetPathWithSep();
    name = file.GetFullName();
}

// Has to be called before the load it describes, because it reads the present files from the
// uniform's record. If the region has no texture yet, the present name is empty, and undoing leads
// to the removal branch in LoadTexture. The caller owns the step until it is added to the history.
UndoAction* ToolUEPanel::MakeTextureLoadUndo(const wxString& folder, const wxString& fileName, bool shape)
{
    wxString presentFolder, presentName;
    if (_uniform != nullptr && _currentRegion != nullptr)
    {
        const UniformMaterial& record = _uniform->GetMaterial(_currentRegion->Id);
        prv_SplitFile(shape ? record.shapeFile : record.textureFile, presentFolder, presentName);
    }
    return new UAUniformTextureLoad(this, _currentRegion, presentFolder, folder, presentName, fileName, shape);
}

// Takes texture and shape of the current region from another uniform's profile and records both as
// one undo step.
void ToolUEPanel::CopyRegionFromUniform(const wxString& name)
{
    ModelGroup* group = GetEditedModelGroup();
    Uniform* profile = group != nullptr ? group->GetUniformProfile(name) : nullptr;
    if (profile == nullptr || _currentRegion == nullptr)
    {
        prv_Tell(_("The Uniform you have selected could not be found"));
        return;
    }
    // Folders and names are split into local strings before any loading starts.
    const UniformMaterial& source = profile->GetMaterial(_currentRegion->Id);
    wxString textureFolder, textureName, shapeFolder, shapeName;
    prv_SplitFile(source.textureFile, textureFolder, textureName);
    prv_SplitFile(source.shapeFile, shapeFolder, shapeName);
    // Both halves are built before the first load, while the record still names the old files.
    auto* step = new UAMultipleUndos(MakeTextureLoadUndo(textureFolder, textureName, false));
    step->Add(MakeTextureLoadUndo(shapeFolder, shapeName, true));
    // The texture goes first, as it may have to create the material the shape needs. The results
    // are kept apart so that the shape is tried even when the texture fails.
    const bool texture = LoadTexture(textureFolder, textureName, _currentRegion, false);
    const bool shape = LoadTexture(shapeFolder, shapeName, _currentRegion, true);
    // One success is enough to keep the step; when both fail nothing has changed and the step is
    // deleted.
    if (texture || shape)
        _undoHistory->AddUndo(step);
    else
        delete step;
    prv_RefreshDrillView();
}

// Reports which files a named uniform uses for the current region. On false the three results are
// left untouched. The folder returned is the texture's; the shape comes back as a bare file name.
bool ToolUEPanel::FindTextureFiles(const wxString& name, wxString& folder, wxString& texture, wxString& shape)
{
    ModelGroup* group = GetEditedModelGroup();
    Uniform* profile = group != nullptr ? group->GetUniformProfile(name) : nullptr;
    if (profile == nullptr || _currentRegion == nullptr || !profile->HasMaterial(_currentRegion->Id))
        return false;
    const UniformMaterial& record = profile->GetMaterial(_currentRegion->Id);
    wxString shapeFolder;
    prv_SplitFile(record.textureFile, folder, texture);
    prv_SplitFile(record.shapeFile, shapeFolder, shape);
    return true;
}

void ToolUEPanel::PopulateRegionChoice()
{
    // The region is remembered by name, because after a change of model the same region is a
    // different part object.
    const wxString remembered = _currentRegion != nullptr ? _currentRegion->Name : wxString();
    _regionChoice->Clear();
    _gui->SetCurrentModel(_modelName, _previewInstance);
    ModelPart* shirtFront = nullptr;
    ModelPart* same = nullptr;
    if (auto* parts = _gui->GetModelControl()->GetCurrentModelParts())
        for (auto& part : *parts)
        {
            // Body parts are listed at all times, accessory parts only while they are attached.
            const bool listed = part->Accessory == "No" ||
                                std::find(_attachedAccessories.begin(), _attachedAccessories.end(), part.get()) !=
                                    _attachedAccessories.end();
            if (!listed)
                continue;
            if (part->Name == "ShirtFront")
                shirtFront = part.get();
            if (part->Name == remembered)
                same = part.get();
            // The part's address travels with the entry and OnChoiceRegion casts it back, so the
            // choice must be refilled whenever the parts are replaced.
            _regionChoice->Append(wxGetTranslation(part->Name), part.get());
        }
    // Entries show translated names, so the remembered one is translated before it is selected. If
    // the region is no longer listed, "ShirtFront" becomes current, or null when the model has no
    // such part.
    if (same != nullptr && _regionChoice->SetStringSelection(wxGetTranslation(remembered)))
        _currentRegion = same;
    else
    {
        _regionChoice->SetStringSelection(wxGetTranslation("ShirtFront"));
        _currentRegion = shirtFront;
    }
}

// Offers only the profiles that have a material for the current region. The previous selection is
// kept by name if it is still offered, otherwise the first entry is selected; an empty choice has
// no selection.
void ToolUEPanel::PopulateTextureChoice()
{
    const wxString remembered = _textureChoice->GetStringSelection();
    wxArrayString names;
    std::vector<void*> profiles;
    ModelGroup* group = GetEditedModelGroup();
    if (group != nullptr && _currentRegion != nullptr)
        for (Uniform* profile : group->GetEquipmentList())
            if (profile->HasMaterial(_currentRegion->Id))
            {
                names.push_back(profile->GetName());
                profiles.push_back(profile);
            }
    prv_SetEntries(_textureChoice, names, profiles);
    if (!_textureChoice->SetStringSelection(remembered) && !_textureChoice->IsEmpty())
        _textureChoice->SetSelection(0);
}

void ToolUEPanel::SetCurrentRegion(ModelPart* region)
{
    _currentRegion = region;
}

void ToolUEPanel::OnChoiceRegion(wxCommandEvent& event)
{
    const int item = event.GetInt();
    // An index outside the choice leaves the current region as it was, though the display is still
    // brought up to date.
    if (item >= 0 && item < static_cast<int>(_regionChoice->GetCount()))
        _currentRegion = static_cast<ModelPart*>(_regionChoice->GetClientData(static_cast<unsigned>(item)));
    UpdateToolDisplay();
}

void ToolUEPanel::OnChoiceTexture(wxCommandEvent& event)
{
    const int item = event.GetInt();
    if (event.GetString().empty() && item < 0)
        return;
    // The entry at the index wins over the event's text, which serves only when the index is out
    // of range.
    wxString name = event.GetString();
    if (item >= 0 && item < static_cast<int>(_textureChoice->GetCount()))
        name = _textureChoice->GetString(static_cast<unsigned>(item));
    if (name.empty())
        return;
    // Made current for the images the load creates.
    if (ToolHost* frame = ToolHost::Get())
        if (frame->GetPanelMain() != nullptr && frame->GetPanelMain()->GetGLWindow() != nullptr)
            frame->GetPanelMain()->GetGLWindow()->SetCurrentContext();
    CopyRegionFromUniform(name);
    UpdateToolDisplay();
}

void ToolUEPanel::OnButtonLoadTexture(wxCommandEvent&)
{
    if (_currentRegion == nullptr)
        return;
    // A folder inside the uniforms tree may belong to another region or model, so it gives way to
    // the current region's Basics folder. A folder elsewhere on disk is offered again.
    if (_lastTextureFolder.StartsWith(zeq::misc::GetUniformsDir(false)))
        _lastTextureFolder = GetBasicsFolder(_currentRegion, true);
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose an Image to Open");
    request.folder = _lastTextureFolder;
    const wxString types = wxImage::GetImageExtWildcard();
    request.filter = _("Image Files") + " " + types + "|" + types.AfterFirst('(').BeforeLast(')') +
                     _("|All Files (*.*)|*.*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString chosen = PromptService::Instance().ChooseFile(request);
    if (chosen.empty())
        return;
    const wxFileName file(chosen);
    _lastTextureFolder = file.GetPath();
    // LoadTexture stores the folder as half of a path, so the separator is added here.
    const wxString folder = file.GetPath() + wxFILE_SEP_PATH;
    // Loading creates a texture and may delete the old one, and both act on the current OpenGL
    // context.
    if (ToolHost* frame = ToolHost::Get())
        if (frame->GetPanelMain() != nullptr && frame->GetPanelMain()->GetGLWindow() != nullptr)
            frame->GetPanelMain()->GetGLWindow()->SetCurrentContext();
    // Made before the load, while the record still names the texture being replaced; added only if
    // the load succeeds.
    UndoAction* step = MakeTextureLoadUndo(folder, file.GetFullName(), false);
    if (LoadTexture(folder, file.GetFullName(), _currentRegion, false))
        _undoHistory->AddUndo(step);
    else
        delete step;
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

// ---- Colours ----

void ToolUEPanel::PushColourUndo(const wxColour& colour, bool overlayOff)
{
    if (_currentRegion == nullptr)
        return;
    _undoHistory->AddUndo(
        new UAUniformColour(this, _currentRegion, _currentRegion->colour, _currentRegion->textured, colour, overlayOff));
}

// The common path of the check box, the picker and Paste: record the undo step, store the new
// state in the region, then refresh. The alpha is forced to 255, so an overlay is always opaque.
void ToolUEPanel::prv_ApplyColour(const wxColour& colour, bool overlayOff)
{
    if (_currentRegion == nullptr)
        return;
    const wxColour opaque(colour.Red(), colour.Green(), colour.Blue(), 255);
    PushColourUndo(opaque, overlayOff);
    _currentRegion->colour = opaque;
    // The flag is stored the other way round from an overlay: textured true means the overlay is
    // off.
    _currentRegion->textured = overlayOff;
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

// Sets each part to opaque white with the overlay off, without an undo step. The overlay lives in
// the model's parts and not in the uniform, so it would carry over to the next uniform if it were
// not reset.
void ToolUEPanel::ResetRegionColours()
{
    ModelGroup* group = GetEditedModelGroup();
    if (group == nullptr)
        return;
    for (auto& part : group->GetParts())
    {
        part->colour = wxColour(255, 255, 255, 255);
        part->textured = true;
    }
}

// Finds a material by id in the upper or lower core model; ids count separately in each, so the
// region decides which one is meant. A missing group or core model, a negative id or one past the
// end gives null. As a side effect the panel's preview becomes the current model.
CalCoreMaterial* ToolUEPanel::GetCoreMaterial(int regionId, int materialId)
{
    _gui->SetCurrentModel(_modelName, _previewInstance);
    ModelGroup* group = GetEditedModelGroup();
    if (group == nullptr || materialId < 0)
        return nullptr;
    CalCoreModel* core = regionId < ModelGroup::kFirstLowerRegion ? group->GetUpperCoreModel() : group->GetLowerCoreModel();
    if (core == nullptr || materialId >= core->getCoreMaterialCount())
        return nullptr;
    return core->getCoreMaterial(materialId);
}

// Ignores the colour's own alpha and uses 255; the other overload takes all four values as given
// and accepts a null material.
void ToolUEPanel::SetMaterialColour(CalCoreMaterial* material, const wxColour& colour)
{
    const unsigned char rgba[4] = {colour.Red(), colour.Green(), colour.Blue(), 255};
    SetMaterialColour(material, rgba);
}

void ToolUEPanel::SetMaterialColour(CalCoreMaterial* material, const unsigned char rgba[4])
{
    if (material == nullptr)
        return;
    const CalCoreMaterial::Color colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    material->setAmbientColor(colour);
    material->setDiffuseColor(colour);
    material->setSpecularColor(colour);
}

// Unlike the setters, this needs a material that is not null. The array receives red, green, blue
// and alpha in that order.
void ToolUEPanel::GetMaterialDiffuse(CalCoreMaterial* material, unsigned char rgba[4])
{
    const CalCoreMaterial::Color& diffuse = material->getDiffuseColor();
    rgba[0] = diffuse.red;
    rgba[1] = diffuse.green;
    rgba[2] = diffuse.blue;
    rgba[3] = diffuse.alpha;
}

void ToolUEPanel::OnCheckBoxColourOverlay(wxCommandEvent& event)
{
    if (_currentRegion != nullptr)
        prv_ApplyColour(_currentRegion->colour, !event.IsChecked());
}

void ToolUEPanel::OnColourPicker(wxColourPickerEvent& event)
{
    // Picking a colour also turns the overlay on, as Paste does.
    prv_ApplyColour(event.GetColour(), false);
}

void ToolUEPanel::OnButtonCopyColour(wxCommandEvent&)
{
    if (_currentRegion != nullptr)
        _colourClipboard = _currentRegion->colour;
}

void ToolUEPanel::OnButtonPasteColour(wxCommandEvent&)
{
    prv_ApplyColour(_colourClipboard, false);
}
