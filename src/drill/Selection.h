// The rubber-band selection gestures of the field view: a press on empty ground begins one, every
// mouse move updates it, the release ends it and it is drawn every frame. The field view holds the
// current one (a rectangle, a freehand lasso or a single dot).
#pragma once

#include "foundation/VECTOR2.h"

class Selection
{
public:
    virtual ~Selection();
    virtual void Begin(const VECTOR2& point) = 0;
    virtual void Draw(int renderMode) = 0;
    virtual void End() = 0;
    virtual void Update(const VECTOR2& point) = 0;
};
