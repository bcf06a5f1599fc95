#include "view/Camera.h"

#include "platform/NotBuiltYet.h"

int Camera::GetViewType() const
{
    NOT_BUILT_YET("Camera::GetViewType");
}

float Camera::GetOrthoZoom() const
{
    NOT_BUILT_YET("Camera::GetOrthoZoom");
}

float Camera::GetZoom() const
{
    NOT_BUILT_YET("Camera::GetZoom");
}
