// The skinned figures of every performer: one model group per base model, each holding the
// instances of that model, and the current figure that drawing and posing act on.
#pragma once

#include <wx/string.h>

class ModelGroup;

class ModelControl
{
public:
    // Makes that model group current (the first one when absent) and returns a new instance index.
    int NewModelInstance(const wxString& modelName);
    // Blends the walk cycles of the current instance.
    void SetMotionBlend(int code, float blend, float speed, float twist);
    void SetAnimationLower(const wxString& name, float fade);
    void SetEquipmentPose(int pose, float fade);
    void SetEquipmentAction(const wxString& action, float fade);
    // The model group of that name, created when absent.
    ModelGroup* GetModelGroup(const wxString& modelName);
    ModelGroup* GetCurrentModelGroup();
    void SetAnimationTime(float time);
};
