// The field view's camera. Only what other parts already call is declared so far.
#pragma once

class Camera
{
public:
    // 701 perspective 3-D, 702 orthographic top view, 703 without overlays, 704 model preview.
    int GetViewType() const;
    // Height above the ground that the camera looks at (0.4 while following a performer).
    void SetFocusHeight(float height);
    // True: left drags pan; false: they orbit.
    void SetPanMode(bool pan);
    // Field units per pixel in the orthographic views.
    float GetOrthoZoom() const;
    // The eye's distance in the perspective views.
    float GetZoom() const;
};
