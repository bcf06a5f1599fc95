// The field view's viewpoint, turned into projection matrices. It orbits, pans and zooms under the
// mouse, keeps a stack of saved viewpoints for editors that borrow the view, and during playback
// eases towards the performers (the follow camera). The matrices are computed here and handed to
// OpenGL through the GlCalls layer, so the camera works under a recording layer without a display.
//
// View types: 701 perspective orbit view, 702 orthographic top view (the 2-D view), 703
// orthographic view, 704 perspective model preview. Which of them an operation treats as
// perspective is stated with it.
#pragma once

#include <vector>

#include <wx/string.h>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "view/CameraState.h"

class PerformerListSingleton;

class Camera
{
public:
    static constexpr int kPerspective = 701;
    static constexpr int kTopView = 702;
    static constexpr int kOrthographic = 703;
    static constexpr int kModelPreview = 704;

    // The 2-D view with pan mode on; the eye 15 units from the field centre at 45 degrees in front.
    Camera();

    // ---- Accessors ----
    int GetViewType() const { return _state._viewType; }
    VECTOR3 GetLocation() const { return _state._location; }
    VECTOR3 GetFocus() const { return _state._focus; }
    VECTOR3 GetDirection() const { return _state._direction; }
    float GetElevation() const { return _state._elevation; }
    float GetAzimuth() const { return _state._azimuth; }
    float GetDistance() const { return _state._distance; }
    float GetOrthoZoom() const { return _state._orthoZoom; }
    bool IsPanMode() const { return _state._panMode; }
    double GetPixelScale() const { return _pixelScale; }
    // The orthographic window: x, y (lower-left corner), width, height in pixels.
    const int* GetOrthoLocation() const { return _state._orthoLocation; }
    const CameraState& GetState() const { return _state; }
    // The distance (701, 704), else the orthographic zoom.
    float GetZoom() const;
    // Where the zoom lies between its limits, 0 to 1.
    float GetZoomFraction() const;

    // ---- Plain setters ----
    void SetPanMode(bool pan) { _state._panMode = pan; }
    // While locked, SetViewType does nothing.
    void SetViewTypeLocked(bool locked) { _viewTypeLocked = locked; }
    // No clamping, no re-projection.
    void SetOrthoZoom(float zoom) { _state._orthoZoom = zoom; }
    void SetPixelScale(double scale) { _pixelScale = scale; }
    // Type 701 sets the distance limit, any other type the orthographic one.
    void SetMaxZoom(float value, int type);
    void SetMinZoom(float value, int type);
    // The mouse point a drag starts from, in pixels.
    void SetLastMouse(int x, int y);

    // ---- Changes of the view (each re-applies the projection unless said otherwise) ----
    void SetViewType(int type);
    void SetElevation(float degrees);
    void AddElevation(float degrees);
    void SetAzimuth(float degrees);
    void AddAzimuth(float degrees);
    // The eye; angles and distance stay.
    void SetLocation(const VECTOR3& eye);
    // Perspective views (701, 704) derive distance and angles from the two points; the others put
    // the focus in the middle of the orthographic window.
    void SetLocationAndFocus(const VECTOR3& eye, const VECTOR3& focus);
    // The focus's height; the perspective view is then centred on the focus, an orthographic window
    // stays where it is.
    void SetFocusHeight(float z);
    // 701 slides the view horizontally onto the point; the others centre their window on it.
    void CenterOn(const VECTOR3& point);
    void CenterOnField();
    void ResetView();
    void PushView();
    // Restores the last pushed viewpoint (its type applies unless locked); nothing when none is saved.
    void PopView();
    // Back to a saved viewpoint, the orthographic window keeping its present size (the view may
    // have been resized since), then re-projected.
    void RestoreState(const CameraState& saved);
    // A drag step: pans (moving the ground with the mouse) or, out of pan mode, orbits.
    void MouseDrag(int x, int y);
    // Orbits the perspective views (701, 704); nothing in the others.
    void Orbit(int x, int y, int size);
    // Zooms keeping the field point under the mouse (x, y in pixels) in place; a negative x or y
    // zooms about the focus or the window's centre.
    void Zoom(float steps, int x, int y);
    // Each step is 4 percent, within the limits; no re-projection.
    void ZoomDistance(float steps);
    void ZoomOrtho(float steps);
    // Elevation within 6.5 (-45 while a performer is followed) and 89.999 degrees.
    void ClampElevation();
    // The eye from the focus, angles and distance, never below the ground; no re-projection.
    void UpdateLocationFromAngles();
    // The viewport and the orthographic window's size; no re-projection.
    void Resize(int width, int height);

    // ---- The follow camera ----
    // One playback frame: eases the zoom and the focus a tenth of the way towards the selected
    // performers, or all of them; false when there is nothing to frame.
    bool FollowPerformers(PerformerListSingleton* performers, float width, float height);
    // After a user zoom during playback: keeps the zoom as a ratio of the automatic one.
    void UpdateFollowZoomRatio(bool active);
    void ResetFollowZoom();

    // ---- Matrices and the mouse ----
    // The projection (and, for 701 and 704, the look-at transform) into the projection matrix;
    // with keep, multiplied onto what is loaded (a pick matrix stays in front).
    void ApplyProjection(bool keep);
    void ApplyLookAt(bool keep);
    // The field point of a window point (y growing downwards) at a depth from 0 (near) to 1 (far).
    void Unproject(int x, int y, double depth, double& outX, double& outY, double& outZ);
    VECTOR2 ScaleMousePoint(int x, int y) const;
    void LogViewport(const wxString& label);

private:
    bool prv_IsPerspective() const;
    // The orthographic branch of SetLocationAndFocus.
    void prv_CentreWindowOn(const VECTOR3& point);
    static bool prv_FollowingPerformer();

    CameraState _state;
    std::vector<CameraState> _stateStack;
    bool _viewTypeLocked = false;
    double _pixelScale = 1.0;
    VECTOR3 _lastMouse;
    float _followOrthoZoom = 0.0f;
    float _followDistance = 0.0f;
    float _followZoomRatio = 1.0f;
    bool _following = false;
};
