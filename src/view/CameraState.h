// The whole viewpoint of the field view's camera, copied as a value: the eye and what it looks at,
// the orbit angles and distance of the perspective views, the orthographic window and zoom of the
// top views, their limits, the view type and whether drags pan. Units: field units, degrees, and
// window pixels for the orthographic window.
#pragma once

#include "foundation/VECTOR3.h"

class CameraState
{
public:
    // Zero vectors and an empty window; the camera fills in its starting values.
    CameraState() = default;

    // Writes the state to the debug stream.
    void Log() const;

    VECTOR3 _location;
    VECTOR3 _focus;
    // Only set at construction and by a reset of the perspective view.
    VECTOR3 _direction;
    // Angle of the eye above the ground seen from the focus.
    float _elevation = 0.0f;
    // Direction of the eye seen from the focus, counter-clockwise from +x (-90: in front).
    float _azimuth = 0.0f;
    float _distance = 0.0f;
    // x, y (lower-left corner), width, height in pixels.
    int _orthoLocation[4] = {0, 0, 0, 0};
    // Field units per pixel.
    float _orthoZoom = 0.0f;
    float _minOrthoZoom = 0.0f;
    float _maxOrthoZoom = 0.0f;
    float _minDistance = 0.0f;
    float _maxDistance = 0.0f;
    // 701 perspective, 702 orthographic top view, 703 orthographic, 704 perspective model preview.
    int _viewType = 0;
    bool _panMode = false;
};
