// The lasso: a freehand outline drawn with the mouse.
#pragma once

#include "drill/Selection.h"

class SelectionBez : public Selection
{
public:
    SelectionBez();
    void Begin(const VECTOR2& point) override;
    void Draw(int renderMode) override;
    void End() override;
    void Update(const VECTOR2& point) override;
};
