// The field view's camera. Only what other parts already call is declared so far.
#pragma once

class Camera
{
public:
    // 701 perspective 3-D, 702 orthographic top view, 703 without overlays, 704 model preview.
    int GetViewType() const;
    // Field units per pixel in the orthographic views.
    float GetOrthoZoom() const;
    // The eye's distance in the perspective views.
    float GetZoom() const;
};
