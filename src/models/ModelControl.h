// The entry point of the performers' 3D figures: it knows the base models and their data folders,
// builds a ModelGroup for a base model on first use, keeps the current group and passes the
// per-figure calls (motion blend, lower-body animation, equipment pose and action, animation
// time, drawing) on to it. It also owns the low-poly marker figure.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <wx/string.h>

class CalCoreModel;
class CallyMale;
class FigureSkinCache;
class ModelGroup;
class ModelPart;
class ModelSet;

class ModelControl
{
public:
    struct BaseModel
    {
        wxString name;
        wxString folder;
    };

    // The newest model control becomes the one equipment installs its materials into.
    ModelControl();
    ModelControl(const ModelControl&) = delete;
    ModelControl& operator=(const ModelControl&) = delete;
    ~ModelControl();

    // The model control whose "James" and "Sally" groups take the drum-set and flag materials: the
    // newest one still alive (the field view's); null when there is none.
    static ModelControl* GetEquipmentControl();

    // The group of that base model, built on first use; null when the name is no base model or the
    // figure failed to load (a figure that failed is not tried again).
    ModelGroup* GetModelGroup(const wxString& name);
    bool HasModelGroup(const wxString& name) const;
    const BaseModel* FindBaseModel(const wxString& name) const;
    ModelGroup* GetCurrentModelGroup() { return _currentGroup; }
    ModelSet* GetCurrentModelSet();
    std::vector<std::unique_ptr<ModelPart>>* GetCurrentModelParts();
    ModelPart* GetPartByName(const wxString& name);
    ModelPart* GetPartByMesh(const wxString& mesh);
    void AttachPart(ModelPart* part);
    bool DetachPart(ModelPart* part);

    ModelGroup* NewCoreModel(const wxString& name);
    // A new instance of that base model (of the first group when the name gives none); -1 when there
    // is no group at all.
    int NewModelInstance(const wxString& name);
    void SetCurrentModel(const wxString& name, int instance);

    // Lower-body locomotion: the four weights of the code from the blend and the angle in degrees
    // between facing and travel.
    void SetMotionBlend(int motionCode, float blend, float fade, float angle);
    // The four weights SetMotionBlend passes on.
    static void MotionWeights(int motionCode, float blend, float angle, float weights[4]);
    bool SetAnimationLower(const wxString& name, float fade);
    void SetEquipmentPose(int pose, float fade);
    void SetEquipmentAction(const wxString& name, float fade);
    void SetAnimationTime(float t);
    void SetAnimationSpeed(float factor);
    void UpdateCurrentModel(double elapsed, int part);
    // The equipment of that equipment-texture name, its material loaded on first use.
    void SetEquipment(const wxString& name);
    void SetEquipmentTextureByName(const wxString& model, const wxString& name);
    void RenderCurrentModelBottom(bool lighting);
    void RenderCurrentModelTop(bool lighting);
    void RenderLowPolyMarker();

    // Whether figures in the same pose share one skinned mesh (on by default); off, every figure
    // is skinned and its arrays handed to GL on each draw, as it was before the cache. The kept
    // skins are forgotten either way.
    void SetSkinSharing(bool on);
    bool GetSkinSharing() const { return _shareSkins; }
    FigureSkinCache& GetSkinCache() { return *_skinCache; }
    CallyMale* GetMarker() { return _marker.get(); }

    // How SetEquipment finds an equipment texture: by its name, the texture's own name (a part's
    // Name) and its "materialPath"; false when the catalogue has no such entry. The field view
    // installs its equipment catalogue.
    using EquipmentLookup =
        std::function<bool(const wxString& name, wxString& textureName, wxString& materialPath)>;
    void SetEquipmentLookup(EquipmentLookup lookup) { _equipmentLookup = std::move(lookup); }

private:
    void RegisterBaseModels();
    void DeleteModelGroups();
    // The current group, or null logged under where.
    ModelGroup* Current(const char* where);

    ModelGroup* _currentGroup = nullptr;
    // The skins the groups' figures share; made before and gone after the groups.
    std::unique_ptr<FigureSkinCache> _skinCache;
    bool _shareSkins = true;
    std::vector<std::unique_ptr<ModelGroup>> _groups;
    std::vector<BaseModel> _baseModels;
    CalCoreModel* _markerCoreModel = nullptr;
    std::unique_ptr<CallyMale> _marker;
    // Base models whose figure failed to load.
    std::set<wxString> _failed;
    bool _firstUse = true;
    EquipmentLookup _equipmentLookup;
};
