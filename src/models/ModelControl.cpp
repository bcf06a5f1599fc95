#include "models/ModelControl.h"

#include "models/ModelGroup.h"
#include "platform/NotBuiltYet.h"

int ModelControl::NewModelInstance(const wxString&)
{
    NOT_BUILT_YET("ModelControl::NewModelInstance");
}

void ModelControl::SetMotionBlend(int, float, float, float)
{
    NOT_BUILT_YET_VOID("ModelControl::SetMotionBlend");
}

void ModelControl::SetAnimationLower(const wxString&, float)
{
    NOT_BUILT_YET_VOID("ModelControl::SetAnimationLower");
}

void ModelControl::SetEquipmentPose(int, float)
{
    NOT_BUILT_YET_VOID("ModelControl::SetEquipmentPose");
}

void ModelControl::SetEquipmentAction(const wxString&, float)
{
    NOT_BUILT_YET_VOID("ModelControl::SetEquipmentAction");
}

ModelGroup* ModelControl::GetModelGroup(const wxString&)
{
    NOT_BUILT_YET("ModelControl::GetModelGroup");
}

ModelGroup* ModelControl::GetCurrentModelGroup()
{
    NOT_BUILT_YET("ModelControl::GetCurrentModelGroup");
}

void ModelControl::SetAnimationTime(float)
{
    NOT_BUILT_YET_VOID("ModelControl::SetAnimationTime");
}
