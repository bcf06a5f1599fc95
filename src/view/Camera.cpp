/*
 * Keeps a view either as a perspective eye circling a focus or as a flat window in pixels scaled
 * by a zoom, and loads the matching matrices into OpenGL. In perspective the eye is derived from
 * focus, distance, elevation and azimuth by UpdateLocationFromAngles; in flat views pixel times
 * zoom gives the field coordinate. Changes to the view go into _state and reach GL through
 * ApplyProjection. Unproject reads the matrices back from GL, so zooming at the mouse works on the
 * view last applied, not on pending changes.
 */
#include "view/Camera.h"

#include <algorithm>
#include <cmath>

#include "ensemble/PerformerListSingleton.h"
#include "foundation/Misc.h"
#include "platform/GlCalls.h"
#include "platform/GlMatrix.h"
#include "platform/Log.h"

namespace
{
using CameraMatrix = double[16];

// The integer part of a value, held within what an int window coordinate can take.
int CameraToInt(double value)
{
    // NaN would pass through clamp, since it compares false with both bounds, and casting it to
    // int is undefined.
    if (std::isnan(value))
        return 0;
    // The bounds fit a 32-bit int, and the cast drops the fraction towards zero: -2.7 becomes -2.
    return static_cast<int>(std::clamp(value, -1.0e9, 1.0e9));
}

void CameraIdentity(CameraMatrix m)
{
    // Indices 0, 5, 10 and 15 are the diagonal.
    for (int i = 0; i < 16; ++i)
        m[i] = i % 5 == 0 ? 1.0 : 0.0;
}

// out = a * b, column order.
void CameraMultiply(const CameraMatrix a, const CameraMatrix b, CameraMatrix out)
{
    zeq::gl::MultiplyMatrices(a, b, out);
}

// The inverse of a column-order matrix; false when it has none.
bool CameraInvert(const CameraMatrix m, CameraMatrix out)
{
    // Holds the adjugate, the transposed cofactors, which becomes the inverse once divided by the
    // determinant. Working in a local array lets out be the same matrix as m and leaves out
    // untouched on failure.
    double inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expansion along the first column, m[0] to m[3], reusing the cofactors already worked out.
    const double determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (determinant == 0.0 || !std::isfinite(determinant))
        return false;
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] / determinant;
    return true;
}

// A perspective projection: vertical field of view in degrees, aspect, near and far planes.
void CameraPerspective(double fovy, double aspect, double nearPlane, double farPlane, CameraMatrix m)
{
    // The cotangent of half the angle: 45 degrees gives about 2.414, and a larger angle gives a
    // smaller scale. Aspect must not be 0.
    const double f = 1.0 / std::tan(zeq::misc::DegToRad(fovy) / 2.0);
    std::fill(m, m + 16, 0.0);
    m[0] = f / aspect;
    m[5] = f;
    // This and m[14] map the near plane to depth -1 and the far plane to +1. The -1 in m[11] puts
    // the distance ahead of the eye into w, by which GL then divides.
    m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    m[11] = -1.0;
    m[14] = 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
}

void CameraOrtho(double left, double right, double bottom, double top, double nearPlane, double farPlane,
                 CameraMatrix m)
{
    CameraIdentity(m);
    // A box without width, height or depth leaves the identity instead of dividing by zero.
    if (right == left || top == bottom || farPlane == nearPlane)
        return;
    // A box from -14.4 to 14.4 is 28.8 wide and scales x by about 0.069, which brings its edges to
    // -1 and 1.
    m[0] = 2.0 / (right - left);
    m[5] = 2.0 / (top - bottom);
    m[10] = -2.0 / (farPlane - nearPlane);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
}

// The look-at transform from the eye to the focus with +z up (+y when looking straight down).
void CameraLookAt(const VECTOR3& eye, const VECTOR3& focus, CameraMatrix m)
{
    double forward[3] = {focus.v[0] - eye.v[0], focus.v[1] - eye.v[1], focus.v[2] - eye.v[2]};
    const double length = std::sqrt(forward[0] * forward[0] + forward[1] * forward[1] + forward[2] * forward[2]);
    CameraIdentity(m);
    // An eye on its focus has no direction to look in, so the identity stands.
    if (length == 0.0 || !std::isfinite(length))
        return;
    for (double& c : forward)
        c /= length;
    double up[3] = {0.0, 0.0, 1.0};
    double side[3] = {forward[1] * up[2] - forward[2] * up[1], forward[2] * up[0] - forward[0] * up[2],
                      forward[0] * up[1] - forward[1] * up[0]};
    double sideLength = std::sqrt(side[0] * side[0] + side[1] * side[1] + side[2] * side[2]);
    // The cross product with +z vanishes when the view is vertical, and dividing by its length
    // would spoil the matrix. With +y as up it has a length again.
    if (sideLength < 1.0e-9)
    {
        up[1] = 1.0;
        up[2] = 0.0;
        side[0] = forward[1] * up[2] - forward[2] * up[1];
        side[1] = forward[2] * up[0] - forward[0] * up[2];
        side[2] = forward[0] * up[1] - forward[1] * up[0];
        sideLength = std::sqrt(side[0] * side[0] + side[1] * side[1] + side[2] * side[2]);
    }
    for (double& c : side)
        c /= sideLength;
    // Already of unit length, since side and forward are perpendicular unit vectors.
    const double trueUp[3] = {side[1] * forward[2] - side[2] * forward[1], side[2] * forward[0] - side[0] * forward[2],
                              side[0] * forward[1] - side[1] * forward[0]};
    for (int i = 0; i < 3; ++i)
    {
        // Side, up and reversed forward form the rows of the rotation, reversed because the GL eye
        // looks along -z. In column order, row r of column i is m[i * 4 + r].
        m[i * 4 + 0] = side[i];
        m[i * 4 + 1] = trueUp[i];
        m[i * 4 + 2] = -forward[i];
    }
    // The translation is the eye expressed in the rotated axes and negated, which moves the eye to
    // the origin.
    m[12] = -(side[0] * eye.v[0] + side[1] * eye.v[1] + side[2] * eye.v[2]);
    m[13] = -(trueUp[0] * eye.v[0] + trueUp[1] * eye.v[1] + trueUp[2] * eye.v[2]);
    m[14] = forward[0] * eye.v[0] + forward[1] * eye.v[1] + forward[2] * eye.v[2];
}

// Multiplies onto whichever matrix is current, so the caller has to choose the matrix mode first.
void CameraMultiplyOnto(GlCalls& gl, const CameraMatrix m)
{
    float values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = static_cast<float>(m[i]);
    gl.MultMatrixf(values);
}
} // namespace

Camera::Camera()
{
    _state._focus = VECTOR3(0.0f, 0.0f, 0.0f);
    _state._direction = VECTOR3(0.0f, -1.0f, -1.0f);
    _state._elevation = 45.0f;
    _state._azimuth = -90.0f;
    _state._distance = 15.0f;
    // Left, bottom, width and height in pixels. At zoom 0.04 the width covers -14.4 to 14.4 on the
    // field, with the origin in the middle.
    const int window[4] = {-360, -160, 720, 320};
    std::copy(window, window + 4, _state._orthoLocation);
    _state._orthoZoom = 0.04f;
    _state._minOrthoZoom = 0.001f;
    _state._maxOrthoZoom = 0.4f;
    _state._minDistance = 0.65f;
    _state._maxDistance = 500.0f;
    _state._viewType = kTopView;
    _state._panMode = true;
    // Derives the eye from the angles just set. Nothing here calls GL, so building a camera needs
    // no current context.
    UpdateLocationFromAngles();
}

bool Camera::prv_IsPerspective() const
{
    // Wider than a test for kPerspective alone, which leaves out kModelPreview; the two are not
    // interchangeable.
    return _state._viewType == kPerspective || _state._viewType == kModelPreview;
}

bool Camera::prv_FollowingPerformer()
{
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    return performers && performers->IsFollowingPerformer();
}

float Camera::GetZoom() const
{
    // Both values grow as the view moves away: one is a distance, the other field units per pixel.
    return prv_IsPerspective() ? _state._distance : _state._orthoZoom;
}

float Camera::GetZoomFraction() const
{
    // 0 is the nearest and 1 the farthest. Distance 15 between 0.65 and 500 gives about 0.029.
    // While a performer is followed the distance may go below its minimum, and the result slightly
    // below 0.
    if (prv_IsPerspective())
        return (_state._distance - _state._minDistance) / (_state._maxDistance - _state._minDistance);
    return (_state._orthoZoom - _state._minOrthoZoom) / (_state._maxOrthoZoom - _state._minOrthoZoom);
}

// Only the limit changes here; the current distance or zoom is not pulled inside it.
void Camera::SetMaxZoom(float value, int type)
{
    (type == kPerspective ? _state._maxDistance : _state._maxOrthoZoom) = value;
}

void Camera::SetMinZoom(float value, int type)
{
    (type == kPerspective ? _state._minDistance : _state._minOrthoZoom) = value;
}

void Camera::SetLastMouse(int x, int y)
{
    _lastMouse = VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

// ---- Changes of the view ----

void Camera::SetViewType(int type)
{
    if (_viewTypeLocked)
        return;
    _state._viewType = type;
    ApplyProjection(false);
}

// ClampElevation does more than its name says: it also recomputes the eye and applies the
// projection, which is why the four angle setters end with it.
void Camera::SetElevation(float degrees)
{
    _state._elevation = degrees;
    ClampElevation();
}

void Camera::AddElevation(float degrees)
{
    _state._elevation += degrees;
    ClampElevation();
}

void Camera::SetAzimuth(float degrees)
{
    _state._azimuth = degrees;
    ClampElevation();
}

void Camera::AddAzimuth(float degrees)
{
    _state._azimuth += degrees;
    ClampElevation();
}

void Camera::SetLocation(const VECTOR3& eye)
{
    // Angles and distance are not derived from this eye, so the next UpdateLocationFromAngles
    // replaces it. SetLocationAndFocus keeps them in step.
    _state._location = eye;
    ApplyProjection(false);
}

void Camera::SetLocationAndFocus(const VECTOR3& eye, const VECTOR3& focus)
{
    if (prv_IsPerspective())
    {
        _state._location = eye;
        _state._focus = focus;
        const VECTOR3 d = eye - focus;
        _state._distance = d.Length();
        _state._azimuth = VECTOR2(d.v[0], d.v[1]).GetAngle();
        // Turning the ground offset back by the azimuth lays it along x. With the height put into
        // y, the angle of the pair is the elevation: an offset of (0, -10, 10) gives ground length
        // 10, elevation 45 and distance about 14.14.
        VECTOR2 r = VECTOR2(d.v[0], d.v[1]).Rotate(-_state._azimuth);
        r.v[1] = d.v[2];
        _state._elevation = r.GetAngle();
    }
    else
        prv_CentreWindowOn(focus);
    ApplyProjection(false);
}

void Camera::prv_CentreWindowOn(const VECTOR3& point)
{
    // The zoom is a divisor below, so a zero or negative one is replaced by the starting zoom.
    if (_state._orthoZoom <= 0.0f)
        _state._orthoZoom = 0.04f;
    int* window = _state._orthoLocation;
    // Point x = 2 at zoom 0.04 is pixel 50; with a width of 720 the window starts at 50 - 360 =
    // -310.
    window[0] = CameraToInt(static_cast<double>(point.v[0]) / _state._orthoZoom - window[2] / 2);
    window[1] = CameraToInt(static_cast<double>(point.v[1]) / _state._orthoZoom - window[3] / 2);
}

void Camera::SetFocusHeight(float z)
{
    _state._focus.v[2] = z;
    // Centring on the focus only re-applies the perspective view, whose middle the focus is. An
    // orthographic window is not centred on the focus: it stays where the user left it rather
    // than jumping to the 3-D view's focus whenever following starts or stops.
    if (_state._viewType == kPerspective)
        CenterOn(_state._focus);
    else
        ApplyProjection(false);
}

void Camera::CenterOn(const VECTOR3& point)
{
    if (_state._viewType == kPerspective)
    {
        // Eye and focus move by the same ground step, so angles and distance stay valid. The
        // height of the point is ignored.
        const VECTOR3 step(point.v[0] - _state._focus.v[0], point.v[1] - _state._focus.v[1], 0.0f);
        _state._focus = VECTOR3(point.v[0], point.v[1], _state._focus.v[2]);
        _state._location += step;
    }
    else
        prv_CentreWindowOn(point);
    ApplyProjection(false);
}

void Camera::CenterOnField()
{
    // The eye keeps its y and height but goes to x = 0. In perspective the angles and distance
    // follow from that; flat views use only the focus, as the window's middle.
    SetLocationAndFocus(VECTOR3(0.0f, _state._location.v[1], _state._location.v[2]), VECTOR3(0.0f, 0.0f, 0.0f));
}

void Camera::ResetView()
{
    if (_state._viewType == kPerspective)
    {
        _state._focus = VECTOR3(0.0f, 0.0f, 0.0f);
        _state._direction = VECTOR3(0.0f, -1.0f, -1.0f);
        _state._elevation = 45.0f;
        _state._azimuth = -90.0f;
        _state._distance = 15.0f;
        UpdateLocationFromAngles();
    }
    else
    {
        _state._orthoZoom = 0.04f;
        // Width and height are kept, because they follow the window through Resize.
        _state._orthoLocation[0] = -360;
        _state._orthoLocation[1] = -160;
    }
    ApplyProjection(false);
}

void Camera::PushView()
{
    // Copies the whole state, including the limits, the view type and the window size. The follow
    // camera's own fields are not part of it.
    _stateStack.push_back(_state);
}

void Camera::PopView()
{
    if (_stateStack.empty())
        return;
    _state = _stateStack.back();
    _stateStack.pop_back();
    // The type is already in place; the call is made for the projection it applies while the type
    // is not locked.
    SetViewType(_state._viewType);
}

void Camera::RestoreState(const CameraState& saved)
{
    // The saved state may come from a window of another size, so the live width and height outlast
    // the copy.
    const int width = _state._orthoLocation[2];
    const int height = _state._orthoLocation[3];
    _state = saved;
    _state._orthoLocation[2] = width;
    _state._orthoLocation[3] = height;
    ApplyProjection(false);
}

void Camera::MouseDrag(int x, int y)
{
    if (!_state._panMode)
    {
        Orbit(x, y, 0);
        return;
    }
    const float lastX = _lastMouse.v[0];
    const float lastY = _lastMouse.v[1];
    if (_state._viewType == kPerspective)
    {
        // The ground follows the mouse at a speed that grows with the distance.
        const VECTOR2 v = VECTOR2(lastX - static_cast<float>(x), lastY - static_cast<float>(y))
                              .Rotate(-(_state._azimuth + 90.0f)) *
                          (0.002f * _state._distance);
        // At azimuth -90 no turn is needed: dragging 10 pixels right at distance 15 moves the
        // focus 0.3 to the left, so the ground goes right. The y part has the opposite sign
        // because mouse y grows downwards.
        _state._focus.v[0] += v.v[0];
        _state._focus.v[1] -= v.v[1];
        UpdateLocationFromAngles();
    }
    else
    {
        int* window = _state._orthoLocation;
        // A pixel of drag is a pixel of window, so the field stays under the mouse at any zoom.
        window[0] = CameraToInt(window[0] - (static_cast<double>(x) - lastX));
        window[1] = CameraToInt(window[1] + (static_cast<double>(y) - lastY));
    }
    // Each drag is measured from the previous one, so SetLastMouse must also be called when the
    // button goes down.
    SetLastMouse(x, y);
    ApplyProjection(false);
}

void Camera::Orbit(int x, int y, int)
{
    if (!prv_IsPerspective())
        return;
    // Half a degree for each pixel: dragging 20 pixels down raises the eye by 10 degrees.
    _state._elevation += 0.5f * (static_cast<float>(y) - _lastMouse.v[1]);
    _state._azimuth += 0.5f * (_lastMouse.v[0] - static_cast<float>(x));
    SetLastMouse(x, y);
    ClampElevation();
}

void Camera::ZoomDistance(float steps)
{
    if (!std::isfinite(steps))
        return;
    // Positive steps come closer by 4 percent each: one step takes 15 to 14.4. Above 25 steps the
    // factor turns negative, and the lower limit below catches it.
    _state._distance *= 1.0f - 0.04f * steps;
    // Only the limit in the direction of travel applies, so zooming out from a distance below the
    // minimum grows from there instead of jumping. Following a performer allows a much closer
    // view.
    if (steps >= 0.0f)
        _state._distance = std::max(_state._distance, prv_FollowingPerformer() ? 0.01f : _state._minDistance);
    else
        _state._distance = std::min(_state._distance, _state._maxDistance);
}

void Camera::ZoomOrtho(float steps)
{
    if (!std::isfinite(steps))
        return;
    // The same rule as for the distance, but with no closer limit while following: one step takes
    // 0.04 to 0.0384.
    _state._orthoZoom *= 1.0f - 0.04f * steps;
    if (steps >= 0.0f)
        _state._orthoZoom = std::max(_state._orthoZoom, _state._minOrthoZoom);
    else
        _state._orthoZoom = std::min(_state._orthoZoom, _state._maxOrthoZoom);
}

void Camera::Zoom(float steps, int x, int y)
{
    // A negative coordinate means there is no mouse position, and the zoom then keeps the middle
    // of the view.
    const bool atMouse = x >= 0 && y >= 0;
    if (prv_IsPerspective())
    {
        bool towardsGround = false;
        if (atMouse)
        {
            VECTOR3 nearPoint;
            VECTOR3 farPoint;
            double p[3];
            // Two depths under the same pixel give the ray of view. It has to be read before the
            // distance changes, while GL still holds the view the user sees.
            Unproject(x, y, 0.0, p[0], p[1], p[2]);
            nearPoint = VECTOR3(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
            Unproject(x, y, 0.99, p[0], p[1], p[2]);
            farPoint = VECTOR3(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
            const float drop = nearPoint.v[2] - farPoint.v[2];
            // A ray that does not descend never meets the ground ahead. If Unproject fails, both
            // points are the origin and the drop is 0. Either way the plain zoom below takes over.
            if (farPoint.v[2] < nearPoint.v[2] && drop != 0.0f)
            {
                // Where the ray under the mouse meets the ground; the focus moves towards it as
                // much as the distance shrinks.
                VECTOR3 ground = nearPoint - (nearPoint - farPoint) * (nearPoint.v[2] / drop);
                ground.v[2] = 0.0f;
                const float before = _state._distance;
                ZoomDistance(steps);
                // Going from 15 to 14.4 moves the focus 4 percent of the way to the ground point,
                // which keeps that point close to the mouse.
                if (before != 0.0f)
                    _state._focus += (ground - _state._focus) * (1.0f - _state._distance / before);
                towardsGround = true;
            }
        }
        if (!towardsGround)
            ZoomDistance(steps);
        UpdateLocationFromAngles();
    }
    else
    {
        int* window = _state._orthoLocation;
        if (!atMouse)
        {
            // The field point in the middle is noted before the zoom and put back in the middle
            // after it. Field x = 2 is pixel 50 at zoom 0.04 and about 52.1 at 0.0384, so the
            // window moves by about 2.
            const double oldZoom = _state._orthoZoom;
            const double cx = oldZoom * (window[0] + window[2] / 2);
            const double cy = oldZoom * (window[1] + window[3] / 2);
            ZoomOrtho(steps);
            const double newZoom = _state._orthoZoom;
            if (newZoom > 0.0)
            {
                window[0] = CameraToInt(window[0] + (cx - newZoom * (window[0] + window[2] / 2)) / newZoom);
                window[1] = CameraToInt(window[1] + (cy - newZoom * (window[1] + window[3] / 2)) / newZoom);
            }
        }
        else
        {
            double p[3];
            // Taken before the zoom changes. Field x = 4 is pixel 100 at 0.04 and about 104.2 at
            // 0.0384; moving the window by the difference leaves the point under the mouse.
            Unproject(x, y, 0.0, p[0], p[1], p[2]);
            const double oldZoom = _state._orthoZoom;
            ZoomOrtho(steps);
            const double newZoom = _state._orthoZoom;
            if (oldZoom > 0.0 && newZoom > 0.0)
            {
                window[0] = CameraToInt(window[0] - (p[0] / oldZoom - p[0] / newZoom));
                window[1] = CameraToInt(window[1] - (p[1] / oldZoom - p[1] / newZoom));
            }
        }
    }
    ApplyProjection(false);
}

void Camera::ClampElevation()
{
    // Angles below the horizon are allowed only while a performer is followed.
    const float lowest = prv_FollowingPerformer() ? -45.0f : 6.5f;
    // Stopping short of 90 keeps a trace of horizontal direction, so CameraLookAt still takes its
    // orientation from the azimuth and does not switch to +y as up.
    if (_state._elevation > 89.999f)
        _state._elevation = 89.999f;
    if (_state._elevation < lowest)
        _state._elevation = lowest;
    UpdateLocationFromAngles();
    ApplyProjection(false);
}

void Camera::UpdateLocationFromAngles()
{
    // The first turn splits the distance into ground length and height, the second swings the
    // ground length round to the azimuth. Distance 15 at elevation 45 and azimuth -90 puts the eye
    // about 10.6 along -y from the focus and 10.6 above it.
    const VECTOR2 a = VECTOR2(_state._distance, 0.0f).Rotate(_state._elevation);
    const VECTOR2 b = VECTOR2(a.v[0], 0.0f).Rotate(_state._azimuth);
    _state._location = _state._focus + VECTOR3(b.v[0], b.v[1], a.v[1]);
    // An eye at or under the ground is lifted just above it; its real angle and distance then
    // differ slightly from the stored ones.
    if (_state._location.v[2] <= 0.0f)
        _state._location.v[2] = 0.1f;
}

void Camera::Resize(int width, int height)
{
    // Needs a current GL context. The matrices are not rebuilt here, so the new size shows in them
    // after the next ApplyProjection.
    GlCalls::Current().Viewport(0, 0, width, height);
    _state._orthoLocation[2] = width;
    _state._orthoLocation[3] = height;
}

// ---- The follow camera ----

bool Camera::FollowPerformers(PerformerListSingleton* performers, float width, float height)
{
    if (performers == nullptr)
        return false;
    VECTOR3 low;
    VECTOR3 high;
    // The selection's extents come first; the performers' extents serve only when there are none.
    if (!performers->GetSelectionExtents(low, high) && !performers->GetPerformerExtents(low, high, false))
        return false;
    // The first pass takes the current distance as the automatic one and starts without any zoom
    // of the user's own.
    if (!_following)
    {
        if (_state._viewType == kTopView)
            _followOrthoZoom = 0.04f;
        else if (prv_IsPerspective())
            _followDistance = _state._distance;
        _followZoomRatio = 1.0f;
        _following = true;
    }
    const VECTOR3 centre = (low + high) * 0.5f;
    const VECTOR3 extent = (high - low) * 1.2f;
    if (_state._viewType == kTopView)
    {
        if (width <= 0.0f || height <= 0.0f)
            return false;
        // The larger ratio wins, so both directions fit. Performers 20 wide in 800 pixels give 20
        // * 1.2 = 24, then 24 / 800 * 1.2 = 0.036.
        const float fit = std::max(extent.v[0] / width * 1.2f, extent.v[1] / height * 1.2f);
        const float target = std::clamp(fit * _followZoomRatio, _state._minOrthoZoom, _state._maxOrthoZoom);
        // Covers a tenth of the gap on each call, so the view glides: from 0.04 towards 0.02 the
        // first call gives 0.038.
        const float eased = 0.9f * _state._orthoZoom + 0.1f * target;
        SetOrthoZoom(eased);
        // Without the user's ratio, this is the zoom that UpdateFollowZoomRatio compares the
        // actual one with.
        _followOrthoZoom = eased / _followZoomRatio;
        // Centring divides by the zoom, so it comes after the zoom is set.
        CenterOn(VECTOR3(centre.v[0], centre.v[1], 0.0f));
    }
    else if (prv_IsPerspective())
    {
        // Height counts double against width and depth.
        float span = std::max(extent.v[0], extent.v[1]);
        if (extent.v[2] > 0.0f)
            span = std::max(span, 2.0f * extent.v[2]);
        const float target = std::clamp(span * _followZoomRatio, _state._minDistance, _state._maxDistance);
        const float current = _state._distance;
        const float eased = 0.9f * current + 0.1f * target;
        CenterOn(VECTOR3(0.9f * _state._focus.v[0] + 0.1f * centre.v[0],
                         0.9f * _state._focus.v[1] + 0.1f * centre.v[1], 0.0f));
        // Small differences are left alone, so the view comes to rest. The argument is positive
        // when the camera should come closer, as Zoom expects.
        if (current > 0.0f && std::fabs(current - eased) > 0.1f)
            Zoom(1.0f - eased / current, -1, -1);
        _followDistance = eased / _followZoomRatio;
    }
    return true;
}

void Camera::UpdateFollowZoomRatio(bool active)
{
    if (!active || !_following)
        return;
    const bool top = _state._viewType == kTopView;
    const float current = top ? _state._orthoZoom : _state._distance;
    const float automatic = top ? _followOrthoZoom : _followDistance;
    // Keeps the user's zoom relative to the automatic one: 0.02 against 0.04 gives 0.5, and later
    // passes fit to half the automatic zoom.
    if (automatic > 0.0f)
        _followZoomRatio = current / automatic;
}

void Camera::ResetFollowZoom()
{
    // The next FollowPerformers call starts over from the view it finds.
    _following = false;
    _followZoomRatio = 1.0f;
}

// ---- Matrices and the mouse ----

void Camera::ApplyProjection(bool keep)
{
    GlCalls& gl = GlCalls::Current();
    int viewport[4] = {0, 0, 0, 0};
    gl.GetViewport(viewport);
    // With keep, the projection is multiplied onto the matrix the caller has prepared, and the
    // matrix mode is left as it is.
    if (!keep)
    {
        gl.MatrixMode(GlCalls::MatrixKind::Projection);
        gl.LoadIdentity();
    }
    CameraMatrix projection;
    if (prv_IsPerspective())
    {
        // A viewport without height would divide by zero, so it counts as square.
        const double aspect = viewport[3] != 0 ? static_cast<double>(viewport[2]) / viewport[3] : 1.0;
        CameraPerspective(45.0, aspect, 0.1, 1000.0, projection);
    }
    else
    {
        const int* window = _state._orthoLocation;
        const double zoom = _state._orthoZoom;
        CameraOrtho(window[0] * zoom, (static_cast<double>(window[0]) + window[2]) * zoom, window[1] * zoom,
                    (static_cast<double>(window[1]) + window[3]) * zoom, -10.0, 50.0, projection);
    }
    CameraMultiplyOnto(gl, projection);
    // The look-at goes into the same matrix as the projection, not into the modelview; passing
    // true stops it from wiping what was just loaded.
    ApplyLookAt(true);
    if (!keep)
        gl.MatrixMode(GlCalls::MatrixKind::Modelview);
}

void Camera::ApplyLookAt(bool keep)
{
    GlCalls& gl = GlCalls::Current();
    if (!keep)
        gl.LoadIdentity();
    // Flat views have no eye: field x and y go straight into the window.
    if (!prv_IsPerspective())
        return;
    CameraMatrix lookAt;
    CameraLookAt(_state._location, _state._focus, lookAt);
    CameraMultiplyOnto(gl, lookAt);
}

void Camera::Unproject(int x, int y, double depth, double& outX, double& outY, double& outZ)
{
    GlCalls& gl = GlCalls::Current();
    int viewport[4] = {0, 0, 0, 0};
    gl.GetViewport(viewport);
    float modelview[16];
    float projection[16];
    gl.GetModelviewMatrix(modelview);
    gl.GetProjectionMatrix(projection);
    // Mouse coordinates are in logical units and the viewport in pixels: at scale 2, a viewport
    // 1600 wide is 800 to the mouse. A scale that is not positive counts as 1.
    const double scale = _pixelScale > 0.0 ? _pixelScale : 1.0;
    const int width = static_cast<int>(viewport[2] / scale);
    const int height = static_cast<int>(viewport[3] / scale);
    // The results stay 0 on every early return, which a caller cannot tell from the origin; Zoom
    // copes by testing the drop between two points.
    outX = outY = outZ = 0.0;
    if (width == 0 || height == 0)
        return;
    CameraMatrix m;
    CameraMatrix p;
    for (int i = 0; i < 16; ++i)
    {
        m[i] = modelview[i];
        p[i] = projection[i];
    }
    CameraMatrix combined;
    // Points pass through the modelview first, so it stands on the right. The product is the same
    // wherever the look-at was put.
    CameraMultiply(p, m, combined);
    CameraMatrix inverse;
    if (!CameraInvert(combined, inverse))
        return;
    // Window point to normalised device coordinates, then back through the matrices.
    const double in[4] = {(static_cast<double>(x) - viewport[0]) / width * 2.0 - 1.0,
                          (static_cast<double>(height - y) - viewport[1]) / height * 2.0 - 1.0, depth * 2.0 - 1.0,
                          1.0};
    // Mouse y counts down from the top and GL's up from the bottom, hence height - y above. In a
    // width of 800 with the viewport at 0, x = 400 becomes 0, the middle.
    double out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = inverse[row] * in[0] + inverse[4 + row] * in[1] + inverse[8 + row] * in[2] + inverse[12 + row] * in[3];
    if (out[3] == 0.0)
        return;
    // Dividing by w undoes the perspective; a w of 0 has no finite point and was turned away
    // above.
    outX = out[0] / out[3];
    outY = out[1] / out[3];
    outZ = out[2] / out[3];
}

VECTOR2 Camera::ScaleMousePoint(int x, int y) const
{
    // The opposite way to Unproject, from logical units to pixels: at scale 2, (10, 20) becomes
    // (20, 40).
    return VECTOR2(static_cast<float>(x * _pixelScale), static_cast<float>(y * _pixelScale));
}

void Camera::LogViewport(const wxString& label)
{
    int viewport[4] = {0, 0, 0, 0};
    GlCalls::Current().GetViewport(viewport);
    ZLOG_DEBUG("Camera::LogViewport", "#### LogViewport: %s (%d, %d )", label, viewport[2], viewport[3]);
}
