// One skinned Cal3D figure (a CalModel on a shared core model): it blends the lower body's
// locomotion cycles from a motion code and four weights, runs equipment actions and cycles,
// attaches equipment meshes, assigns materials to submeshes and draws its meshes with OpenGL
// vertex arrays. CallyMale is a musician's upper body with its instrument; CallyFemale the guard's
// upper body and every lower body.
#pragma once

#include <wx/string.h>

class CalCoreModel;
class CalModel;
class FigureSkinCache;

class CallyModel
{
public:
    static constexpr int kSlots = 100;
    // Slots 0 to kInitialSlots - 1 name the animations of the same id at construction.
    static constexpr int kInitialSlots = 32;
    // The locomotion slots of the lower body.
    static constexpr int kLowerBodySlots = 24;

    CallyModel(const CallyModel&) = delete;
    CallyModel& operator=(const CallyModel&) = delete;
    virtual ~CallyModel();

    virtual void SetEquipmentAction(int animationId, float fade) {}
    virtual void SetEquipment(const wxString& name, int materialId) = 0;
    virtual void SetEquipmentCycle(int animationId, float fade) {}
    virtual void SetMotionBlendUpper(int pose, float fade) {}

    CalModel* GetCalModel() { return _calModel; }
    CalCoreModel* GetCoreModel() { return _coreModel; }

    // Blends the locomotion cycles of the motion code with the weights; fade in seconds.
    void setMotionBlend(const float weights[4], int motionCode, float fade);
    // Ends the running action or cycle; with a fade above 0 only its last fade seconds play out.
    void StopEquipmentAction(float fade);
    // Plays the animation once with 0.1 s fades.
    void PlayAction(int animationId);
    // Draws the figure; needs the field view's GL context. With a cache, a pose already skinned
    // (by this figure or another) is drawn from its kept skin, and a new one is kept there.
    void Render(bool lighting, FigureSkinCache* cache = nullptr);
    // Skins every visible submesh without drawing (what Render computes each frame), through the
    // cache when there is one; returns the number of vertices skinned (0 for a kept pose).
    int Skin(FigureSkinCache* cache = nullptr);
    void DeleteCalModel();
    void SetSubmeshMaterial(int coreMeshId, int submeshId, int coreMaterialId);
    void SetSubmeshMaterialSet(int coreMeshId, int submeshId, int materialSetId);

    int GetMotionCode() const { return _motionCode; }
    const float* GetMotionBlend() const { return _motionBlend; }
    int GetCurrentAction() const { return _currentAction; }
    const wxString& GetEquipment() const { return _equipment; }
    int GetAnimationId(int slot) const { return slot >= 0 && slot < kSlots ? _animationId[slot] : -1; }

protected:
    CallyModel();
    // Makes the CalModel: every core mesh attached for an empty name, else the body (mesh 0) only.
    void CreateCalModel(CalCoreModel* core, const wxString& name);
    void ClearCycle(int slot, float fade);
    void BlendCycle(int slot, float weight, float fade);
    // Attaches the core mesh of that name; its id, or -1 when there is none or it did not attach.
    int AttachMeshByName(const wxString& meshName);
    void DetachMeshByName(const wxString& meshName);

    CalModel* _calModel = nullptr;
    int _animationId[kSlots];
    int _currentAction = -1;
    float _motionBlend[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    int _motionCode = 0;
    wxString _equipment;
    CalCoreModel* _coreModel = nullptr;

private:
    int RenderPass(bool lighting, bool draw, FigureSkinCache* cache);
};
