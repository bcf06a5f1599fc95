/*
 * Swaps a figure's equipment mesh and runs one equipment animation at a time, as an action or as a
 * cycle. The mesh name last asked for and the current animation id are remembered in the base
 * class, so that each change first removes what the previous one put there.
 */
#include "models/CallyFemale.h"

#include <cal3d/cal3d.h>

#include "platform/Log.h"

CallyFemale::CallyFemale(CalCoreModel* core, const wxString& name)
{
    CreateCalModel(core, name);
}

void CallyFemale::SetEquipment(const wxString& name, int materialId)
{
    // A repeated name returns here, even with another material id.
    if (name == _equipment || _calModel == nullptr)
        return;
    if (!_equipment.empty())
    {
        DetachMeshByName(_equipment);
        // The lowered flag takes the plain flag's mesh off with it.
        if (_equipment == "guardFlagDown_mesh.xmf")
            DetachMeshByName("guardFlag_mesh.xmf");
    }
    // Recorded before attaching, so a name that fails is not tried again until another has been
    // set.
    _equipment = name;
    const int id = _coreModel->getCoreMeshId(name.utf8_string());
    if (id < 0 || !_calModel->attachMesh(id))
    {
        ZLOG_ERROR("CallyFemale::attachMesh",
                   "CallyFemale::attachMesh - Failed to attach mesh name=%s meshId=%d", name, id);
        return;
    }
    CalMesh* mesh = _calModel->getMesh(id);
    if (mesh == nullptr)
    {
        ZLOG_ERROR("CallyFemale::attachMesh",
                   "CallyFemale::attachMesh - model does not have mesh with meshId=%d", id);
        return;
    }
    CalSubmesh* submesh = mesh->getSubmesh(0);
    if (submesh == nullptr)
    {
        ZLOG_ERROR("CallyFemale::attachMesh",
                   "CallyFemale::attachMesh - model does not have submesh at position=0");
        return;
    }
    submesh->setCoreMaterialId(materialId);
}

void CallyFemale::SetEquipmentAction(int animationId, float fade)
{
    if (animationId == _currentAction || _calModel == nullptr)
        return;
    // This resets _currentAction to -1, so the new id must be stored after it. A negative id just
    // stops the old action. The true below locks the action, which holds its last frame until
    // stopped.
    StopEquipmentAction(fade);
    _currentAction = animationId;
    if (animationId >= 0)
        _calModel->getMixer()->executeAction(animationId, fade, 0.0f, 1.0f, true);
}

void CallyFemale::SetEquipmentCycle(int animationId, float fade)
{
    if (_calModel == nullptr)
        return;
    // Clearing and blending both use a delay of 0, so the cycles swap at once.
    if (_currentAction >= 0)
        _calModel->getMixer()->clearCycle(_currentAction, 0.0f);
    _currentAction = animationId;
    if (animationId >= 0)
        _calModel->getMixer()->blendCycle(animationId, 0.5f, 0.0f);
}
