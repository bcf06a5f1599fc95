// The single-dot gesture: the dot under the mouse.
#pragma once

#include "drill/Selection.h"

class SelectionDot : public Selection
{
public:
    SelectionDot();
    void Begin(const VECTOR2& point) override;
    void Draw(int renderMode) override;
    void End() override;
    void Update(const VECTOR2& point) override;

private:
    void prv_PaintAt();
};
