// One base figure ("James" for musicians, "Sally" for the colour guard): its two Cal3D core models
// (upper and lower body), its parts from "ModelParts.cfg" and lower-body animations, its uniforms
// (the profiles listed from its uniforms folder and the ones loaded into the core models, each
// under its own id, which is also its Cal3D material set) and its model-set instances, one per
// figure drawn, with a current one that the figure operations act on.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <wx/filename.h>
#include <wx/string.h>

#include "models/ModelAnimation.h"
#include "models/ModelPart.h"
#include "models/ModelSet.h"

class CalCoreModel;
class DrumSet;
class FigureSkinCache;
class Flag;
class Uniform;
class UniformMaterial;

class ModelGroup
{
public:
    // Material threads of the equipment meshes of the upper body.
    static constexpr int kFirstEquipmentThread = 1800;
    static constexpr int kLastEquipmentThread = 2099;
    // Region codes from this one on belong to the lower body.
    static constexpr int kFirstLowerRegion = 4000;
    // Body part codes of UpdateModel.
    static constexpr int kUpperBody = 912;
    static constexpr int kLowerBody = 913;
    static constexpr int kBothHalves = 15;

    // Reads the uniform profiles of the group's uniforms folder.
    explicit ModelGroup(const wxString& name);
    ModelGroup(const ModelGroup&) = delete;
    ModelGroup& operator=(const ModelGroup&) = delete;
    ~ModelGroup();

    const wxString& GetName() const { return _name; }
    CalCoreModel* GetUpperCoreModel() const { return _upperCoreModel; }
    CalCoreModel* GetLowerCoreModel() const { return _lowerCoreModel; }
    // The group takes the core models (deleting one it held).
    void SetUpperCoreModel(CalCoreModel* core);
    void SetLowerCoreModel(CalCoreModel* core);

    // ---- Uniforms (ModelGroup.cpp) ----
    // The user's Uniforms folder followed by the group's name (and a separator when asked).
    wxString GetUniformsDirectory(bool withSeparator) const;
    void LoadUniformProfiles();
    // Reads one .uni file as a profile (no Cal3D materials); the caller owns the result.
    Uniform* LoadUniformProfile(const wxFileName& file);
    // Reads one .uni file and loads its materials under a new id; the caller owns the result.
    Uniform* LoadUniform(const wxFileName& file);
    void LoadDefaultUniform();
    // Loads a Cal3D material with textures for its maps; its core material id, or -1 when the
    // file was refused (a uniform region then falls back to material 0).
    int LoadMaterial(CalCoreModel* model, const wxString& folder, const wxString& file,
                     UniformMaterial* material);
    void AddUniform(Uniform* uniform);
    // Unloads the uniform's own materials (none another loaded uniform uses) and deletes it.
    bool DeleteUniform(int id);
    // Writes the loaded uniform's exchange archive; false when there is none or it was not written.
    bool ExportUniform(const wxFileName& target, int id);
    Uniform* GetUniformByName(const wxString& name);
    Uniform* GetUniformByFileName(const wxString& fileName);
    Uniform* GetUniformById(int id);
    int GetUniformIdByName(const wxString& name) const;
    int GetUniformIndexById(int id) const;
    Uniform* GetUniformProfile(const wxString& name);
    bool IsUniformLoaded(const wxString& name) const;
    std::vector<Uniform*>& GetEquipmentList() { return _uniformProfiles; }
    const std::vector<Uniform*>& GetLoadedUniforms() const { return _loadedUniforms; }
    // Replaces whole "Name" lines whose value is the old name; written atomically. False when no
    // line matched or the file could not be read or written.
    static bool RenameUniformInFile(const wxString& path, const wxString& oldName, const wxString& newName);

    // ---- Parts and animations (ModelGroupParts.cpp) ----
    bool LoadUniformParts(const wxString& modelFolder);
    // The ANIMATION entries of an animation XML file whose root is rootName; null when it does not
    // load or has another root.
    static std::shared_ptr<std::vector<ModelAnimation>> LoadAnimationXML(const wxString& file,
                                                                         const wxString& rootName);
    bool LoadCallyAnimation(ModelAnimation& record, CalCoreModel* model, const wxString& basePath);
    bool LoadEquipmentAnimations(const wxString& folder);
    void LoadPartMeshes(const wxString& base, const wxString& figureFolder);
    void LoadLowerBody(const wxString& base, const wxString& subFolder);
    int CreateMaterialThreads(CalCoreModel* model);
    ModelPart* SetPartMeshIds(int mesh, int submesh, int threadId);
    std::vector<std::unique_ptr<ModelPart>>& GetParts() { return _parts; }
    ModelPart* GetPartByName(const wxString& name);
    ModelPart* GetPartByMesh(const wxString& mesh);
    const std::map<wxString, ModelAnimation>& GetLowerBodyAnimations() const { return _lowerAnimations; }

    // ---- Instances (ModelGroupInstances.cpp) ----
    int NewModelSetInstance();
    void DeleteModelSetInstance(int index);
    void SetCurrentModel(int index) { _currentInstance = index; }
    int GetCurrentModelIndex() const { return _currentInstance; }
    int GetInstanceCount() const { return static_cast<int>(_instances.size()); }
    // The current instance; null (logged) when the current index names none.
    ModelSet* GetCurrentModelSet();
    ModelSet* GetModelSet(int index);
    void SetUniform(int index, Uniform* uniform);
    void SetUniformById(int index, int id);
    void SetUniformByName(int index, const wxString& name);
    void AttachPart(ModelPart* part);
    void AttachAccessory(const wxString& mesh);
    bool DetachPart(ModelPart* part);
    void DetachAccessories(int index);
    void SetEquipment(const wxString& equipment);
    void SetDrumSet(DrumSet* drumSet, int index);
    void SetFlag(Flag* flag, int index);
    void SetEquipmentPose(int pose, float fade);
    void SetEquipmentAction(const wxString& action, float fade);
    bool SetAnimationLower(const wxString& name, float fade);
    void SetMotionBlend(const float weights[4], int motionCode, float fade);
    void SetAnimationTime(float t);
    void SetAnimationSpeed(float factor);
    void UpdateModel(double elapsed, int part);
    void RenderCurrentModelTop(bool lighting);
    void RenderCurrentModelBottom(bool lighting);
    // The skins the figures of the group share when drawn (null: each figure skins its own).
    void SetSkinCache(FigureSkinCache* cache) { _skinCache = cache; }
    FigureSkinCache* GetSkinCache() const { return _skinCache; }

private:
    void ClearUniformProfiles();
    // The instance at the index, or null logged under where.
    ModelSet* InstanceAt(int index, const char* where);
    // The figure rules by name, decided once (a comparison per frame would allocate).
    bool IsJames() const { return _isJames; }
    bool IsSally() const { return _isSally; }

    int _currentInstance = 0;
    wxString _name;
    std::vector<std::unique_ptr<ModelPart>> _parts;
    std::vector<Uniform*> _uniformProfiles;
    std::vector<Uniform*> _loadedUniforms;
    std::map<wxString, ModelAnimation> _lowerAnimations;
    int _uniformIdCounter = 0;
    CalCoreModel* _upperCoreModel = nullptr;
    CalCoreModel* _lowerCoreModel = nullptr;
    std::vector<std::unique_ptr<ModelSet>> _instances;
    FigureSkinCache* _skinCache = nullptr;
    bool _isJames = false;
    bool _isSally = false;
};
