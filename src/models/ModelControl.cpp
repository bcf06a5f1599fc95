/*
 * Builds figures on demand, keeps each as a ModelGroup and passes poses, animation, equipment and
 * drawing on to the current one. GetModelGroup finds a built figure or has NewCoreModel load it;
 * the first call of NewCoreModel also registers the known figures and makes the marker.
 * NewModelInstance and SetCurrentModel choose the current group, and a successful load changes it
 * too. The forwarding methods go through Current, so without a current group they log an error and
 * do nothing.
 */
#include "models/ModelControl.h"

#include <cal3d/cal3d.h>

#include "models/CalCoreModelLoader.h"
#include "models/CallyMale.h"
#include "models/DrumSetSingleton.h"
#include "models/FigureSkinCache.h"
#include "models/FlagSingleton.h"
#include "models/ModelGroup.h"
#include "platform/Log.h"

namespace
{
// Applied to the marker and to both halves of a figure, so that their sizes agree: 600 file units
// become 1.98.
constexpr float kFigureScale = 0.0033f;

// The control constructed last; not owned.
ModelControl* equipmentControl = nullptr;
} // namespace

ModelControl::ModelControl() : _skinCache(std::make_unique<FigureSkinCache>())
{
    ZLOG_STATUS("ModelControl::ModelControl", "ModelControl::ModelControl()");
    equipmentControl = this;
}

ModelControl* ModelControl::GetEquipmentControl()
{
    return equipmentControl;
}

// The pointer is cleared only if it still names this control, as a newer one may have replaced it.
// The groups go while the skin cache they point to still exists, and the marker's model goes
// before the core model it was made from.
ModelControl::~ModelControl()
{
    ZLOG_STATUS("ModelControl::~ModelControl", "ModelControl::~ModelControl()");
    if (equipmentControl == this)
        equipmentControl = nullptr;
    DeleteModelGroups();
    if (_marker)
        _marker->DeleteCalModel();
    _marker.reset();
    CalCoreModelLoader::DeleteCoreModel(_markerCoreModel);
    _markerCoreModel = nullptr;
}

void ModelControl::DeleteModelGroups()
{
    _currentGroup = nullptr;
    _groups.clear();
    // The kept skins name the groups' core meshes, whose addresses a later group may take.
    _skinCache->Clear();
}

// The cache is emptied whichever way the switch goes, so sharing starts with no old skins. Groups
// built later get the same setting in NewCoreModel.
void ModelControl::SetSkinSharing(bool on)
{
    _shareSkins = on;
    _skinCache->Clear();
    for (const auto& group : _groups)
        group->SetSkinCache(on ? _skinCache.get() : nullptr);
}

// The second value is the start of the file names: "James" reads data/Male01Bottom.cfg and
// data/Male01Top.cfg.
void ModelControl::RegisterBaseModels()
{
    _baseModels = {{"James", "Male01"}, {"Sally", "Sally"}};
}

const ModelControl::BaseModel* ModelControl::FindBaseModel(const wxString& name) const
{
    for (const BaseModel& model : _baseModels)
        if (model.name == name)
            return &model;
    return nullptr;
}

bool ModelControl::HasModelGroup(const wxString& name) const
{
    for (const auto& group : _groups)
        if (group->GetName() == name)
            return true;
    return false;
}

// Returning a group that is already built leaves the current group alone, but building one makes
// it current. A figure that failed once is not tried again, even after DeleteModelGroups; an
// unregistered name is not remembered as failed.
ModelGroup* ModelControl::GetModelGroup(const wxString& name)
{
    for (const auto& group : _groups)
        if (group->GetName() == name)
            return group.get();
    if (_failed.count(name) != 0)
        return nullptr;
    return NewCoreModel(name);
}

ModelGroup* ModelControl::NewCoreModel(const wxString& name)
{
    CalCoreModelLoader loader;
    if (_firstUse)
    {
        _firstUse = false;
        RegisterBaseModels();
        // The marker is optional: if it does not load, the figures are still built, and this is
        // not tried again.
        _markerCoreModel = loader.LoadCalCoreModel("data/LowPolyMarker.cfg");
        if (_markerCoreModel != nullptr)
        {
            _markerCoreModel->scale(kFigureScale);
            _marker = std::make_unique<CallyMale>(_markerCoreModel, wxString());
            _marker->SetSubmeshMaterial(0, 0, 0);
        }
        else
            ZLOG_ERROR("ModelControl::NewCoreModel",
                       "the low-poly marker 'data/LowPolyMarker.cfg' did not load");
    }
    const BaseModel* entry = FindBaseModel(name);
    if (entry == nullptr)
        return nullptr;
    // A direct call for a figure already built gets that one, not a second copy, and the current
    // group stays as it is.
    for (const auto& group : _groups)
        if (group->GetName() == name)
            return group.get();
    const wxString folder = entry->folder;
    const wxString base = "data/";
    auto group = std::make_unique<ModelGroup>(entry->name);
    // The figure is kept only once everything it needs has loaded; until then the previous group
    // stays current.
    auto failed = [&](const char* what)
    {
        ZLOG_ERROR("ModelControl::NewCoreModel", "the figure %s is not available: %s", name, what);
        _failed.insert(name);
        return nullptr;
    };
    if (!group->LoadUniformParts(base + folder))
        return failed("its parts file did not load");
    group->SetLowerCoreModel(loader.LoadCalCoreModel(base + folder + "Bottom.cfg"));
    if (group->GetLowerCoreModel() == nullptr)
        return failed("its lower body did not load");
    group->LoadLowerBody(base, "LowerBody");
    group->SetUpperCoreModel(loader.LoadCalCoreModel(base + folder + "Top.cfg"));
    if (group->GetUpperCoreModel() == nullptr)
        return failed("its upper body did not load");
    group->LoadPartMeshes(base, folder);
    group->LoadDefaultUniform();
    // Cal3D scales what the core model holds at this moment, so the scaling comes after the
    // loading steps; a mesh or animation added later would keep its file size.
    group->GetLowerCoreModel()->scale(kFigureScale);
    group->GetUpperCoreModel()->scale(kFigureScale);
    group->SetSkinCache(_shareSkins ? _skinCache.get() : nullptr);
    // The plain pointer is taken before the move empties the local one; the group itself stays at
    // the same address.
    _currentGroup = group.get();
    _groups.push_back(std::move(group));
    return _currentGroup;
}

ModelGroup* ModelControl::Current(const char* where)
{
    if (_currentGroup == nullptr)
        ZLOG_ERROR(where, "there is no current figure");
    return _currentGroup;
}

ModelSet* ModelControl::GetCurrentModelSet()
{
    ModelGroup* group = Current("ModelControl::GetCurrentModelSet");
    return group ? group->GetCurrentModelSet() : nullptr;
}

std::vector<std::unique_ptr<ModelPart>>* ModelControl::GetCurrentModelParts()
{
    ModelGroup* group = Current("ModelControl::GetCurrentModelParts");
    return group ? &group->GetParts() : nullptr;
}

ModelPart* ModelControl::GetPartByName(const wxString& name)
{
    ModelGroup* group = Current("ModelControl::GetPartByName");
    return group ? group->GetPartByName(name) : nullptr;
}

ModelPart* ModelControl::GetPartByMesh(const wxString& mesh)
{
    ModelGroup* group = Current("ModelControl::GetPartByMesh");
    return group ? group->GetPartByMesh(mesh) : nullptr;
}

void ModelControl::AttachPart(ModelPart* part)
{
    if (ModelGroup* group = Current("ModelControl::AttachPart"))
        group->AttachPart(part);
}

bool ModelControl::DetachPart(ModelPart* part)
{
    ModelGroup* group = Current("ModelControl::DetachPart");
    return group ? group->DetachPart(part) : false;
}

// An unknown or failed name falls back to the first figure built, so the instance may belong to
// another figure than the one asked for. Returns -1, with no current group, when there is none at
// all.
int ModelControl::NewModelInstance(const wxString& name)
{
    ModelGroup* group = GetModelGroup(name);
    if (group == nullptr && !_groups.empty())
        group = _groups.front().get();
    _currentGroup = group;
    if (group == nullptr)
    {
        ZLOG_ERROR("ModelControl::NewModelInstance", "no figure can be made for '%s'", name);
        return -1;
    }
    return group->NewModelSetInstance();
}

// Unlike NewModelInstance there is no fallback: a name without a figure leaves no current group,
// and later calls do nothing until one is chosen.
void ModelControl::SetCurrentModel(const wxString& name, int instance)
{
    _currentGroup = GetModelGroup(name);
    if (_currentGroup == nullptr)
    {
        ZLOG_ERROR("ModelControl::SetCurrentModel", "ModelControl::SetCurrentModel Model '%s' doesn't exist",
                   name);
        return;
    }
    _currentGroup->SetCurrentModel(instance);
}

// Fills two pairs of weights, each split by b. Other codes use the first pair alone. The listed
// codes each cover a quarter turn of a, in degrees: in its middle both pairs count fully, and
// towards either end one of them fades to 0. Code 1613 with b 0.25 and a 337.5 scales the first
// pair by 22.5 / 45 = 0.5, giving 0.375, 0.125, 0.75, 0.25. Nothing is clamped, so a must lie
// within the code's quarter.
void ModelControl::MotionWeights(int code, float b, float a, float w[4])
{
    w[0] = 1.0f - b;
    w[1] = b;
    w[2] = 0.0f;
    w[3] = 0.0f;
    auto scale = [&](bool firstPair, float t)
    {
        w[2] = 1.0f - b;
        w[3] = b;
        float* pair = firstPair ? w : w + 2;
        pair[0] *= t;
        pair[1] *= t;
    };
    if (code >= 1613 && code <= 1615)
        a > 315.0f ? scale(true, (360.0f - a) / 45.0f) : scale(false, (a - 270.0f) / 45.0f);
    else if (code >= 1616 && code <= 1618)
        a < 45.0f ? scale(true, a / 45.0f) : scale(false, (90.0f - a) / 45.0f);
    else if (code >= 1623 && code <= 1625)
        a < 225.0f ? scale(true, (a - 180.0f) / 45.0f) : scale(false, (270.0f - a) / 45.0f);
    else if (code >= 1626 && code <= 1628)
        a > 135.0f ? scale(true, (180.0f - a) / 45.0f) : scale(false, (a - 90.0f) / 45.0f);
}

void ModelControl::SetMotionBlend(int motionCode, float blend, float fade, float angle)
{
    ModelGroup* group = Current("ModelControl::SetMotionBlend");
    if (group == nullptr)
        return;
    float weights[4];
    MotionWeights(motionCode, blend, angle, weights);
    group->SetMotionBlend(weights, motionCode, fade);
}

bool ModelControl::SetAnimationLower(const wxString& name, float fade)
{
    ModelGroup* group = Current("ModelControl::SetAnimationLower");
    return group ? group->SetAnimationLower(name, fade) : false;
}

void ModelControl::SetEquipmentPose(int pose, float fade)
{
    if (ModelGroup* group = Current("ModelControl::SetEquipmentPose"))
        group->SetEquipmentPose(pose, fade);
}

void ModelControl::SetEquipmentAction(const wxString& name, float fade)
{
    if (ModelGroup* group = Current("ModelControl::SetEquipmentAction"))
        group->SetEquipmentAction(name, fade);
}

void ModelControl::SetAnimationTime(float t)
{
    if (ModelGroup* group = Current("ModelControl::SetAnimationTime"))
        group->SetAnimationTime(t);
}

void ModelControl::SetAnimationSpeed(float factor)
{
    if (ModelGroup* group = Current("ModelControl::SetAnimationSpeed"))
        group->SetAnimationSpeed(factor);
}

void ModelControl::UpdateCurrentModel(double elapsed, int part)
{
    if (ModelGroup* group = Current("ModelControl::UpdateCurrentModel"))
        group->UpdateModel(elapsed, part);
}

// The part's material is loaded at the first use only, while its id is still -1, and then kept.
// Equipment the lookup does not know skips this step but is still passed on to the group.
void ModelControl::SetEquipment(const wxString& name)
{
    ModelGroup* group = Current("ModelControl::SetEquipment");
    if (group == nullptr)
        return;
    wxString textureName, materialPath;
    if (_equipmentLookup && _equipmentLookup(name, textureName, materialPath))
    {
        ModelPart* part = group->GetPartByName(textureName);
        CalCoreModel* upper = group->GetUpperCoreModel();
        if (part != nullptr && part->equipmentMaterialId == -1 && upper != nullptr)
        {
            // Searches from the end, so "data/x/y.xrf" becomes folder "data/x/" and file "y.xrf";
            // without a slash the folder is empty.
            const int slash = materialPath.Find('/', true);
            const wxString folder = slash == wxNOT_FOUND ? wxString() : materialPath.Left(slash) + "/";
            const wxString file = slash == wxNOT_FOUND ? materialPath : materialPath.Mid(slash + 1);
            part->equipmentMaterialId = group->LoadMaterial(upper, folder, file, nullptr);
            upper->setCoreMaterialId(part->Id, 0, part->equipmentMaterialId);
            if (textureName == "Flag")
            {
                const int pole = group->LoadMaterial(upper, folder, "guardFlagPole_material.xrf", nullptr);
                // The pole has a material thread of its own, apart from the cloth's, so it needs
                // this second assignment.
                upper->setCoreMaterialId(2000, 0, pole);
            }
        }
    }
    group->SetEquipment(name);
}

// The model name only picks the registry; the design goes to the current group whichever figure
// that is, so the matching figure must be current. A name that gives no drum set or flag changes
// nothing.
void ModelControl::SetEquipmentTextureByName(const wxString& model, const wxString& name)
{
    ModelGroup* group = Current("ModelControl::SetEquipmentTextureByName");
    if (group == nullptr)
        return;
    if (model == "James")
    {
        DrumSetSingleton* drums = DrumSetSingleton::GetInstance();
        if (DrumSet* drumSet = drums ? drums->GetDrumSet(name) : nullptr)
            group->SetDrumSet(drumSet, -1);
    }
    else if (model == "Sally")
    {
        FlagSingleton* flags = FlagSingleton::GetInstance();
        if (Flag* flag = flags ? flags->GetFlag(name) : nullptr)
            group->SetFlag(flag, -1);
    }
}

void ModelControl::RenderCurrentModelBottom(bool lighting)
{
    if (ModelGroup* group = Current("ModelControl::RenderCurrentModelBottom"))
        group->RenderCurrentModelBottom(lighting);
}

void ModelControl::RenderCurrentModelTop(bool lighting)
{
    if (ModelGroup* group = Current("ModelControl::RenderCurrentModelTop"))
        group->RenderCurrentModelTop(lighting);
}

// Needs no current figure, but draws nothing until the first NewCoreModel call has made the
// marker.
void ModelControl::RenderLowPolyMarker()
{
    if (_marker)
        _marker->Render(true);
}
