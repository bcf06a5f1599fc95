#include "view/Camera.h"

#include "platform/NotBuiltYet.h"

int Camera::GetViewType() const
{
    NOT_BUILT_YET("Camera::GetViewType");
}

void Camera::SetFocusHeight(float)
{
    NOT_BUILT_YET_VOID("Camera::SetFocusHeight");
}

void Camera::SetPanMode(bool)
{
    NOT_BUILT_YET_VOID("Camera::SetPanMode");
}

float Camera::GetOrthoZoom() const
{
    NOT_BUILT_YET("Camera::GetOrthoZoom");
}

float Camera::GetZoom() const
{
    NOT_BUILT_YET("Camera::GetZoom");
}
