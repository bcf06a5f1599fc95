// An indoor basketball arena around a custom canvas: the arena, its ceiling (seen only from below
// in the 3D view) and an outside shell that fades out as the view zooms in.
#pragma once

#include "models/props/Prop.h"
#include "models/props/PropSet.h"

class PropUDArena : public PropSet
{
public:
    // The 3D perspective view type, under which the ceiling is drawn.
    static constexpr int kPerspectiveView = 701;

    PropUDArena();
    // The camera the next Draw is seen through: its zoom fraction, eye position and view type.
    void SetView(float zoomFraction, const VECTOR3& eye, int viewType);
    void Draw(int renderMode) override;
    // The zoom fraction the shell's alpha was last set for.
    float GetAppliedZoom() const { return appliedZoom; }

private:
    Prop arena;
    Prop ceiling;
    Prop outside;
    float zoomFraction = 0.0f;
    VECTOR3 eye;
    int viewType = 0;
    float appliedZoom = 0.0f;
};
