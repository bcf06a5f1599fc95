// The lasso: a freehand outline drawn with the mouse.
#pragma once

#include "drill/Selection.h"
#include "foundation/Bezier.h"

class SelectionBez : public Selection
{
public:
    SelectionBez();
    void Begin(const VECTOR2& point) override;
    void Draw(int renderMode) override;
    void End() override;
    void Update(const VECTOR2& point) override;
    // Whether the point lies inside the closed lasso: between the first pair of crossings of its
    // vertical line, or any later even-numbered pair.
    static bool IsInside(const Bezier& lasso, float x, float y);
    const Bezier& GetLasso() const { return _lasso; }

private:
    void prv_Close();
    void prv_Open();
    bool prv_Inside(const std::shared_ptr<Performer>& performer) const;

    Bezier _lasso;
};
