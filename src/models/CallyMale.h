// The upper body of a musician ("James"): it carries an instrument mesh by name and plays the
// instrument's three poses.
#pragma once

#include "models/CallyModel.h"

class CallyMale : public CallyModel
{
public:
    CallyMale(CalCoreModel* core, const wxString& name);
    // The instrument: its mesh "<name>_mesh.xmf" (and the left cymbal) and its three poses.
    void SetEquipment(const wxString& name, int materialId) override;
    // 1710 attention, 1711 playing, 1712 pop.
    void SetMotionBlendUpper(int pose, float fade) override;
};
