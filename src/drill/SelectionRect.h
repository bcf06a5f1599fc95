// The rubber-band rectangle between the press and the mouse.
#pragma once

#include "drill/Selection.h"

class SelectionRect : public Selection
{
public:
    SelectionRect();
    void Begin(const VECTOR2& point) override;
    void Draw(int renderMode) override;
    void End() override;
    void Update(const VECTOR2& point) override;
};
