#include "view/Camera.h"

#include "platform/NotBuiltYet.h"

int Camera::GetViewType() const
{
    NOT_BUILT_YET("Camera::GetViewType");
}
