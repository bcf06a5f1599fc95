/*
 * Finds an animation by exact NAME; the pointer leads into the animations vector, so appending to
 * that vector may invalidate it.
 */
#include "models/ModelPart.h"

ModelAnimation* ModelPart::FindAnimation(const wxString& name)
{
    for (ModelAnimation& animation : animations)
        if (animation.NAME == name)
            return &animation;
    return nullptr;
}
