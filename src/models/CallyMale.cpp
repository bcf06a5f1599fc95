/*
 * Swaps an instrument's meshes and points animation slots 0 to 2 at its attention, play and pop
 * poses. SetEquipment ends by choosing attention, and SetMotionBlendUpper later switches between
 * the three slots.
 */
#include "models/CallyMale.h"

#include <cal3d/cal3d.h>

CallyMale::CallyMale(CalCoreModel* core, const wxString& name)
{
    CreateCalModel(core, name);
}

void CallyMale::SetMotionBlendUpper(int pose, float fade)
{
    // The three slots need at least three core animations.
    if (_coreModel == nullptr || _coreModel->getCoreAnimationCount() < 3)
        return;
    for (int slot = 0; slot < 3; ++slot)
        ClearCycle(slot, 0.0f);
    // 1711 blends slot 1 at full weight; a code outside the range leaves the three poses cleared.
    if (pose >= 1710 && pose <= 1712)
        BlendCycle(pose - 1710, 1.0f, 0.0f);
}

void CallyMale::SetEquipment(const wxString& name, int materialId)
{
    if (name == _equipment || _calModel == nullptr)
        return;
    // Must run while the slots still name the old instrument's animations; after the ids change,
    // those cycles could no longer be found.
    for (int slot = 0; slot < 3; ++slot)
        ClearCycle(slot, 0.0f);
    if (!_equipment.empty())
    {
        DetachMeshByName(_equipment + "_mesh.xmf");
        if (_equipment == "cymbal")
            DetachMeshByName("cymbalLeft18_mesh.xmf");
    }
    if (name.empty() || name == "None")
    {
        // Without an instrument the three slots name animation 0.
        _equipment = "";
        for (int slot = 0; slot < 3; ++slot)
            _animationId[slot] = 0;
    }
    else
    {
        _equipment = name;
        const int mesh = AttachMeshByName(name + "_mesh.xmf");
        if (mesh >= 0)
            SetSubmeshMaterial(mesh, 0, materialId);
        if (name == "cymbal")
        {
            const int left = AttachMeshByName("cymbalLeft18_mesh.xmf");
            if (left >= 0)
                SetSubmeshMaterial(left, 0, materialId);
        }
        static const char* const kPoses[3] = {"Attention_animation.xaf", "Play_animation.xaf",
                                              "Pop_animation.xaf"};
        // For "cymbal" slot 1 looks up "cymbalPlay_animation.xaf". An unknown name yields a
        // negative id, which ClearCycle and BlendCycle skip.
        for (int slot = 0; slot < 3; ++slot)
            _animationId[slot] = _coreModel->getCoreAnimationId((name + kPoses[slot]).utf8_string());
    }
    SetMotionBlendUpper(1710, 0.0f);
}
