// The model-set instances of a figure: creating and deleting them, dressing them in uniforms,
// their equipment, drum sets and flags, their animations and drawing.
#include <cal3d/cal3d.h>

#include "models/CallyFemale.h"
#include "models/CallyMale.h"
#include "models/Drum.h"
#include "models/DrumSet.h"
#include "models/Flag.h"
#include "models/FlagSingleton.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "platform/Log.h"

#include <GL/gl.h>

// Bounds-checked lookup for the methods that need an existing set: a miss is logged under the
// caller's name in where and comes back as null. The pointer is borrowed; _instances owns the set,
// so it dies with DeleteModelSetInstance.
ModelSet* ModelGroup::InstanceAt(int index, const char* where)
{
    if (index < 0 || index >= static_cast<int>(_instances.size()))
    {
        ZLOG_ERROR(where, "the instance %i of %s is not one of its %i instances", index, _name,
                   static_cast<int>(_instances.size()));
        return nullptr;
    }
    return _instances[static_cast<std::size_t>(index)].get();
}

// Most of the editing methods reach their set through here, so they act on whatever
// _currentInstance names and log an error when it names none.
ModelSet* ModelGroup::GetCurrentModelSet()
{
    return InstanceAt(_currentInstance, "ModelGroup::GetCurrentModelSet");
}

// The silent counterpart of InstanceAt: an index out of range gives null without a log entry, so a
// caller may probe with it.
ModelSet* ModelGroup::GetModelSet(int index)
{
    return index >= 0 && index < static_cast<int>(_instances.size())
               ? _instances[static_cast<std::size_t>(index)].get()
               : nullptr;
}

// Builds a set from the two core models, makes it the current instance and returns its index, or
// -1 when either core model is absent. The figure's kind decides only the upper model and the
// first equipment; the lower one is a CallyFemale for both.
int ModelGroup::NewModelSetInstance()
{
    if (_upperCoreModel == nullptr || _lowerCoreModel == nullptr)
    {
        ZLOG_ERROR("ModelGroup::NewModelSetInstance", "the figure %s has no core models", _name);
        return -1;
    }
    auto set = std::make_unique<ModelSet>();
    set->lower = std::make_unique<CallyFemale>(_lowerCoreModel, wxString());
    wxString equipment;
    if (IsJames())
    {
        set->upper = std::make_unique<CallyMale>(_upperCoreModel, "trumpet");
        equipment = "trumpet";
    }
    else
    {
        set->upper = std::make_unique<CallyFemale>(_upperCoreModel, "Saber");
        equipment = "Saber";
        FlagSingleton* flags = FlagSingleton::GetInstance();
        // Without a flag singleton or a default flag the set keeps the flag name that ModelSet
        // starts with; only the second case is logged.
        Flag* flag = flags ? flags->GetDefaultFlag() : nullptr;
        if (flag != nullptr)
            set->flagName = flag->GetName();
        else if (flags != nullptr)
            ZLOG_ERROR("ModelGroup::NewModelSetInstance",
                       "ModelGroup::NewModelSetInstance Default Flag doesn't exist");
    }
    // The set must be stored and made current before the calls below, because SetEquipment,
    // SetAnimationLower and UpdateModel find it through _currentInstance.
    _instances.push_back(std::move(set));
    _currentInstance = static_cast<int>(_instances.size()) - 1;
    SetEquipment(equipment);
    _instances.back()->upper->GetCalModel()->update(0.1f);
    // A new set's lowerAnimation is empty, so "None" counts as a change here and does reach the
    // branch that clears the motion blend.
    SetAnimationLower("None", 0.0f);
    UpdateModel(1.0, kBothHalves);
    return _currentInstance;
}

// Erasing destroys the set with its two models and moves every later one down a place: after
// deleting 1 out of 0 to 3, the former 2 answers to 1. Indices kept elsewhere must be adjusted. An
// index out of range is ignored.
void ModelGroup::DeleteModelSetInstance(int index)
{
    if (index < 0 || index >= static_cast<int>(_instances.size()))
        return;
    _instances.erase(_instances.begin() + index);
}

// Makes index the current instance even when the uniform is already worn, since AttachAccessory
// and SetEquipment below work on the current one. A uniform with the id already stored in the set
// changes nothing else.
void ModelGroup::SetUniform(int index, Uniform* uniform)
{
    _currentInstance = index;
    ModelSet* set = InstanceAt(index, "ModelGroup::SetUniform");
    if (set == nullptr || uniform == nullptr || set->uniformId == uniform->GetId())
        return;
    set->uniformId = uniform->GetId();
    // The old accessories come off first; otherwise those that the new uniform lacks would stay on
    // the figure.
    DetachAccessories(index);
    for (const wxString& accessory : uniform->GetAccessories())
        AttachAccessory(accessory);
    // setMaterialSet on a whole model switches all its attached meshes, the equipment included,
    // which is why SetEquipment follows and puts the equipment's own material back.
    set->upper->GetCalModel()->setMaterialSet(uniform->GetId());
    set->lower->GetCalModel()->setMaterialSet(uniform->GetId());
    SetEquipment(set->equipment);
}

// An id that no uniform has is ignored without a log entry, and the current instance stays as it
// was.
void ModelGroup::SetUniformById(int index, int id)
{
    if (Uniform* uniform = GetUniformById(id))
        SetUniform(index, uniform);
}

// Resolves the name to an id first; a negative id means that the figure has no such uniform, which
// is logged and leaves the set untouched.
void ModelGroup::SetUniformByName(int index, const wxString& name)
{
    const int id = GetUniformIdByName(name);
    if (id < 0)
    {
        ZLOG_ERROR("ModelGroup::SetUniformByName",
                   "ModelGroup::SetUniformByName: Uniform %s doesn't exist for %s", name, _name);
        return;
    }
    SetUniformById(index, id);
}

// Attaches a part to the current set's upper model only: lower-body regions are turned away, and
// so are parts whose meshIndex is still -1 because no submesh carried their thread when
// SetPartMeshIds ran.
void ModelGroup::AttachPart(ModelPart* part)
{
    ModelSet* set = GetCurrentModelSet();
    if (set == nullptr || part == nullptr || part->Id >= kFirstLowerRegion || part->meshIndex < 0)
        return;
    CalModel* model = set->upper->GetCalModel();
    // The mesh has to be attached before getMesh can find it; both calls take the core mesh id,
    // not a position in the model's mesh list.
    model->attachMesh(part->meshIndex);
    if (CalMesh* mesh = model->getMesh(part->meshIndex))
        mesh->setMaterialSet(part->materialSet);
}

// Uniforms list accessories by mesh name, so the part is sought by Mesh and not by Name. A mesh
// that no part has is skipped silently.
void ModelGroup::AttachAccessory(const wxString& mesh)
{
    if (ModelPart* part = GetPartByMesh(mesh))
        AttachPart(part);
}

// Unlike AttachPart this serves both halves: the part's Id against kFirstLowerRegion picks the
// model. The result is that of detachMesh, or false without a set or part.
bool ModelGroup::DetachPart(ModelPart* part)
{
    ModelSet* set = GetCurrentModelSet();
    if (set == nullptr || part == nullptr)
        return false;
    CallyModel* model = part->Id >= kFirstLowerRegion ? set->lower.get() : set->upper.get();
    return model->GetCalModel()->detachMesh(part->meshIndex);
}

// Strips the upper model down to its first mesh and its equipment, which SetUniform needs before
// it attaches the next uniform's accessories.
void ModelGroup::DetachAccessories(int index)
{
    ModelSet* set = InstanceAt(index, "ModelGroup::DetachAccessories");
    if (set == nullptr)
        return;
    CalModel* model = set->upper->GetCalModel();
    std::vector<CalMesh*>& meshes = model->getVectorMesh();
    // detachMesh removes entries from this very vector, so the walk goes backwards to keep the
    // positions still to be visited valid. With five meshes i takes 4, 3, 2 and 1; position 0 is
    // never visited and stays attached.
    for (std::size_t i = meshes.size(); i-- > 1;)
    {
        CalMesh* mesh = meshes[i];
        if (mesh->getSubmeshCount() < 1)
            continue;
        // The thread of the first submesh stands for the whole mesh; one within the equipment
        // range stays on, as equipment is changed by SetEquipment alone.
        const int thread = mesh->getSubmesh(0)->getCoreSubmesh()->getCoreMaterialThreadId();
        if (thread >= kFirstEquipmentThread && thread <= kLastEquipmentThread)
            continue;
        // detachMesh wants the core mesh id, which differs from i, so it is looked up by the core
        // mesh's name.
        const int coreId = _upperCoreModel->getCoreMeshId(mesh->getCoreMesh()->getName());
        if (coreId >= 0)
            model->detachMesh(coreId);
    }
}

// Puts the named equipment into the current set's hands and gives it its material. The name is
// stored before the part is looked up, so an unknown name is logged but remains the set's
// equipment.
void ModelGroup::SetEquipment(const wxString& equipment)
{
    ModelSet* set = GetCurrentModelSet();
    if (set == nullptr)
        return;
    set->equipment = equipment;
    ModelPart* part = GetPartByName(equipment);
    if (part == nullptr)
    {
        ZLOG_ERROR("ModelGroup::SetEquipment", "ModelGroup::SetEquipment %s type does not exist", equipment);
        return;
    }
    set->upper->SetEquipment(IsSally() ? part->Mesh : equipment, part->equipmentMaterialId);
    Flag* flag = nullptr;
    if (part->Name == "Flag")
        if (FlagSingleton* flags = FlagSingleton::GetInstance())
            flag = flags->GetFlag(set->flagName);
    // Remembered for the comparisons in SetFlag and SetDrumSet. The -1 for anything but a flag
    // makes the next SetDrumSet with a real material count as a change, so a newly taken drum gets
    // its design.
    set->equipmentMaterialId = flag != nullptr ? flag->GetFlagMaterialId() : -1;
    if (flag != nullptr)
    {
        // The flag occupies two neighbouring core meshes, and the part records the later one: with
        // meshIndex 7, meshes 7 and 6 both get the pole material on submesh 0 and the flag
        // material on submesh 1.
        for (int mesh : {part->meshIndex, part->meshIndex - 1})
        {
            set->upper->SetSubmeshMaterial(mesh, 0, flag->GetPoleMaterialId());
            set->upper->SetSubmeshMaterial(mesh, 1, flag->GetFlagMaterialId());
        }
    }
    else
        set->upper->SetSubmeshMaterialSet(part->meshIndex, part->submeshIndex, 0);
    // Starts the "Set" cycle at once, without a fade, if the part has one.
    if (IsSally())
        if (ModelAnimation* cycle = part->FindAnimation("Set"))
            set->upper->SetEquipmentCycle(cycle->animationId, 0.0f);
}

// Gives the drum in the set's hands the material of a drum set. Only James figures have drums;
// index -1 means the current instance, and another index does not become current.
void ModelGroup::SetDrumSet(DrumSet* drumSet, int index)
{
    if (!IsJames() || drumSet == nullptr)
        return;
    ModelSet* set = InstanceAt(index == -1 ? _currentInstance : index, "ModelGroup::SetDrumSet");
    if (set == nullptr)
        return;
    ModelPart* part = GetPartByName(set->equipment);
    // Both bounds are exclusive, so 1801 to 1899 count as drums. Within them only the codes tested
    // below reach GetDrum; another one leaves drum null and ends in the error further down.
    const bool drumEquipment = part != nullptr && part->Id > 1800 && part->Id < 1900;
    const bool drumCode = drumEquipment && (part->Id == DrumSet::kSnare || part->Id == DrumSet::kTenor ||
                                            (part->Id >= DrumSet::kFirstBass && part->Id <= DrumSet::kLastBass) ||
                                            part->Id == DrumSet::kCymbals);
    Drum* drum = drumCode ? drumSet->GetDrum(part->Id) : nullptr;
    const int material = drum != nullptr ? drum->GetCoreMaterialId() : -1;
    // The same set on the same material: nothing to do.
    if (drumSet->GetName() == set->drumSetName && material == set->equipmentMaterialId)
        return;
    // The choice is stored even when no drum is held. With a trumpet the material is -1; once
    // SetEquipment hands over a snare, calling this again with the same drum set finds, say, 12
    // against the stored -1 and dresses the drum.
    set->drumSetName = drumSet->GetName();
    set->equipmentMaterialId = material;
    if (!drumEquipment)
        return;
    if (drum == nullptr)
    {
        ZLOG_ERROR("ModelGroup::SetDrumSet", "ModelGroup::SetDrumSet Drum doesn't exist: %i", part->Id);
        return;
    }
    set->upper->SetSubmeshMaterial(part->meshIndex, 0, material);
    // Cymbals have a second mesh just before the recorded one, which needs the same material.
    if (part->Id == DrumSet::kCymbals)
        set->upper->SetSubmeshMaterial(part->meshIndex - 1, 0, material);
}

// Dresses the flag meshes of a Sally figure; index -1 means the current instance. The choice is
// kept in flagName, from which SetEquipment dresses the flag when it is taken up later.
void ModelGroup::SetFlag(Flag* flag, int index)
{
    if (!IsSally() || flag == nullptr)
        return;
    ModelSet* set = InstanceAt(index == -1 ? _currentInstance : index, "ModelGroup::SetFlag");
    if (set == nullptr)
        return;
    // The same flag on the same material: nothing to do (a flag saved since has other materials).
    if (flag->GetName() == set->flagName && flag->GetFlagMaterialId() == set->equipmentMaterialId)
        return;
    set->flagName = flag->GetName();
    set->equipmentMaterialId = flag->GetFlagMaterialId();
    ModelPart* part = GetPartByName("Flag");
    if (part == nullptr)
        return;
    for (int mesh : {part->meshIndex, part->meshIndex - 1})
    {
        set->upper->SetSubmeshMaterial(mesh, 0, flag->GetPoleMaterialId());
        set->upper->SetSubmeshMaterial(mesh, 1, flag->GetFlagMaterialId());
    }
}

// For Sally, poses 0 and 1710 are played as the equipment action "Set", which also swaps the flag
// mesh; any other pose, and all of James's, goes to the upper model's motion blend.
void ModelGroup::SetEquipmentPose(int pose, float fade)
{
    ModelSet* set = GetCurrentModelSet();
    if (set == nullptr)
        return;
    if (IsSally() && (pose == 0 || pose == 1710))
        SetEquipmentAction("Set", fade);
    else
        set->upper->SetMotionBlendUpper(pose, fade);
}

// Starts an animation of the held equipment by its NAME. While a non-repeating action is queued
// the request is dropped, so that action plays out undisturbed; UpdateModel empties the queue
// before it calls this to resume the cycle.
void ModelGroup::SetEquipmentAction(const wxString& action, float fade)
{
    ModelSet* set = GetCurrentModelSet();
    if (set == nullptr || !set->actionQueue.empty())
        return;
    ModelPart* part = GetPartByName(set->equipment);
    ModelAnimation* animation = part ? part->FindAnimation(action) : nullptr;
    if (animation == nullptr)
        return;
    CalModel* model = set->upper->GetCalModel();
    if (part->Name == "Flag")
    {
        // The flag has one mesh for "Set" and another for every other action, so one is detached
        // and the other attached. A mesh missing from the core model has a negative id and is
        // skipped.
        const bool down = action == "Set";
        const int detach =
            _upperCoreModel->getCoreMeshId(down ? "guardFlag_mesh.xmf" : "guardFlagDown_mesh.xmf");
        const int attach =
            _upperCoreModel->getCoreMeshId(down ? "guardFlagDown_mesh.xmf" : "guardFlag_mesh.xmf");
        if (detach >= 0)
            model->detachMesh(detach);
        if (attach >= 0)
            model->attachMesh(attach);
    }
    // A repeating animation becomes the running cycle, and its name is kept so that UpdateModel
    // can return to it after a one-time action.
    if (animation->repeat)
    {
        set->upper->SetEquipmentCycle(animation->animationId, fade);
        set->equipmentCycle = action;
        return;
    }
    // ProcessActionQueue drops an action as soon as it is fading out, while the mixer may still
    // list it. Such an action is found here and not started a second time.
    const CalAnimationAction* running = nullptr;
    for (CalAnimationAction* candidate : model->getMixer()->getAnimationActionList())
        if (wxString::FromUTF8(candidate->getCoreAnimation()->getName()) == animation->fileName)
        {
            running = candidate;
            break;
        }
    if (running == nullptr ||
        const_cast<CalAnimationAction*>(running)->getState() == CalAnimation::STATE_STOPPED)
    {
        set->upper->PlayAction(animation->animationId);
        // Queued by file name, since ProcessActionQueue compares the entries with the core
        // animation names in the mixer.
        set->actionQueue.push_back(animation->fileName);
    }
}

// Returns true only when the lower body was switched. The name is stored before the lookup, so an
// unknown one is logged on the first call and taken as a repeat afterwards.
bool ModelGroup::SetAnimationLower(const wxString& name, float fade)
{
    ModelSet* set = GetCurrentModelSet();
    if (set == nullptr || name == set->lowerAnimation)
        return false;
    set->lowerAnimation = name;
    if (name.empty() || name == "None")
    {
        // Ends the running action and blends all four motions to zero weight. SetMotionBlend also
        // stores "None", so an empty name ends up as "None" in the set.
        set->lower->StopEquipmentAction(fade);
        const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        SetMotionBlend(none, 0, fade);
        return true;
    }
    const auto found = _lowerAnimations.find(name);
    if (found == _lowerAnimations.end())
    {
        ZLOG_ERROR("ModelGroup::SetAnimationLower",
                   "ModelGroup::SetAnimationtLower(%s) - animation doesn't exist", name);
        return false;
    }
    set->lower->SetEquipmentAction(found->second.animationId, fade);
    return true;
}

// Hands the lower body to the motion blend. Resetting lowerAnimation matters: otherwise asking
// SetAnimationLower for the earlier animation again would look like a repeat and do nothing.
void ModelGroup::SetMotionBlend(const float weights[4], int motionCode, float fade)
{
    ModelSet* set = GetCurrentModelSet();
    if (set == nullptr)
        return;
    set->lower->setMotionBlend(weights, motionCode, fade);
    // Set only when it changes: a blend comes every frame in playback, and a text made afresh
    // from the literal would allocate each time.
    static const wxString kNone("None");
    if (set->lowerAnimation != kNone)
        set->lowerAnimation = kNone;
}

// The lower mixer is kept one second ahead of the upper one: t = 2.5 sets 2.5 above and 3.5 below.
void ModelGroup::SetAnimationTime(float t)
{
    ModelSet* set = GetCurrentModelSet();
    if (set == nullptr)
        return;
    set->upper->GetCalModel()->getMixer()->setAnimationTime(t);
    set->lower->GetCalModel()->getMixer()->setAnimationTime(t + 1.0f);
}

// Both mixers get the same factor, so that the two halves stay in step.
void ModelGroup::SetAnimationSpeed(float factor)
{
    ModelSet* set = GetCurrentModelSet();
    if (set == nullptr)
        return;
    set->upper->GetCalModel()->getMixer()->setTimeFactor(factor);
    set->lower->GetCalModel()->getMixer()->setTimeFactor(factor);
}

// Advances one or both halves of the current set by elapsed seconds; any other part code is
// ignored.
void ModelGroup::UpdateModel(double elapsed, int part)
{
    if (part != kUpperBody && part != kLowerBody && part != kBothHalves)
        return;
    ModelSet* set = GetCurrentModelSet();
    if (set == nullptr)
        return;
    if (part == kLowerBody || part == kBothHalves)
        set->lower->GetCalModel()->update(static_cast<float>(elapsed));
    if (part == kUpperBody || part == kBothHalves)
    {
        // Finished actions are dropped before the model moves on. When the last one goes, the
        // remembered cycle resumes; as the outer test needs a filled queue, this happens once per
        // emptying and not on every frame.
        if (IsSally() && !set->actionQueue.empty())
        {
            set->ProcessActionQueue();
            if (set->actionQueue.empty())
                SetEquipmentAction(set->equipmentCycle, 0.0f);
        }
        set->upper->GetCalModel()->update(static_cast<float>(elapsed));
    }
}

// The shift for Sally is multiplied into the current GL matrix and not taken back here, so a
// caller that draws more afterwards must save and restore the matrix.
void ModelGroup::RenderCurrentModelTop(bool lighting)
{
    if (IsSally())
        glTranslatef(0.0f, -0.012f, -0.025f);
    if (_currentInstance < 0 || _currentInstance >= static_cast<int>(_instances.size()))
    {
        ZLOG_ERROR("ModelGroup::RenderCurrentModelTop",
                   "ModelGroup::RenderCurrentModelTop currentModel is not in range! '%i'", _currentInstance);
        return;
    }
    ModelSet* set = _instances[static_cast<std::size_t>(_currentInstance)].get();
    if (set == nullptr || !set->upper)
    {
        ZLOG_ERROR("ModelGroup::RenderCurrentModelTop",
                   "ModelGroupRenderCurrentModelTop modelSet at %i doesn't exist!", _currentInstance);
        return;
    }
    set->upper->Render(lighting, _skinCache);
}

// Draws the lower half without the shift that the upper half gets, through the same _skinCache. It
// relies on NewModelSetInstance having given each stored set a lower model.
void ModelGroup::RenderCurrentModelBottom(bool lighting)
{
    if (_currentInstance < 0 || _currentInstance >= static_cast<int>(_instances.size()))
    {
        ZLOG_ERROR("ModelGroup::RenderCurrentModelBottom",
                   "ModelGroup::RenderCurrentModelBottom currentModel is not in range! '%i'",
                   _currentInstance);
        return;
    }
    _instances[static_cast<std::size_t>(_currentInstance)]->lower->Render(lighting, _skinCache);
}
