// The upper body of a colour-guard member ("Sally"), whose equipment is named by its mesh, and
// the lower body of every performer: it runs equipment actions and cycles.
#pragma once

#include "models/CallyModel.h"

class CallyFemale : public CallyModel
{
public:
    CallyFemale(CalCoreModel* core, const wxString& name);
    // The equipment by mesh name ("guardFlag_mesh.xmf").
    void SetEquipment(const wxString& name, int materialId) override;
    void SetEquipmentAction(int animationId, float fade) override;
    void SetEquipmentCycle(int animationId, float fade) override;
};
