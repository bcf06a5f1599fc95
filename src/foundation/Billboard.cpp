#include "foundation/Billboard.h"

#include <cmath>

#include "platform/GlCalls.h"

namespace
{
// Turns by acos(c) about the axis unless the cosine is within 0.0001 of +-1 (no usable axis).
// The angle uses 3.14 for pi, as the sprites were always turned.
void RotateByCosine(float c, float x, float y, float z)
{
    if (c > -0.9999f && c < 0.9999f)
        GlCalls::Current().Rotatef(static_cast<float>(std::acos(c) * 180.0 / 3.14), x, y, z);
}

// The first turn: the sprite's forward axis (0, 0, 1) towards the camera within the x-z plane.
// Returns the normalised direction it turned to.
void TurnInPlane(const float camera[3], const float position[3], float v[3])
{
    v[0] = camera[0] - position[0];
    v[1] = 0.0f;
    v[2] = camera[2] - position[2];
    NormalizeOrOnes(v);
    // The axis (0, 0, 1) x v is (0, v.x, 0), since v.y = 0.
    RotateByCosine(v[2], 0.0f, v[0], 0.0f);
}
} // namespace

void NormalizeOrOnes(float v[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0f)
    {
        v[0] = v[1] = v[2] = 1.0f;
        return;
    }
    for (int i = 0; i < 3; ++i)
        v[i] /= length;
}

void FaceCameraSpherical(const float camera[3], const float position[3])
{
    GlCalls::Current().PushMatrix();
    float v[3];
    TurnInPlane(camera, position, v);
    float w[3] = {camera[0] - position[0], camera[1] - position[1], camera[2] - position[2]};
    NormalizeOrOnes(w);
    const float c = v[0] * w[0] + v[1] * w[1] + v[2] * w[2];
    if (w[1] >= 0.0f)
        RotateByCosine(c, -1.0f, 0.0f, 0.0f);
    else
        RotateByCosine(c, 1.0f, 0.0f, 0.0f);
}

void FaceCameraCylindrical(const float camera[3], const float position[3])
{
    GlCalls::Current().PushMatrix();
    float v[3];
    TurnInPlane(camera, position, v);
}

void ClearViewRotation()
{
    GlCalls& gl = GlCalls::Current();
    gl.PushMatrix();
    float m[16];
    gl.GetModelviewMatrix(m);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m[column * 4 + row] = column == row ? 1.0f : 0.0f;
    gl.LoadMatrixf(m);
}

void ClearViewRotationKeepUp()
{
    GlCalls& gl = GlCalls::Current();
    gl.PushMatrix();
    float m[16];
    gl.GetModelviewMatrix(m);
    for (int column : {0, 2})
        for (int row = 0; row < 3; ++row)
            m[column * 4 + row] = column == row ? 1.0f : 0.0f;
    gl.LoadMatrixf(m);
}

void GetViewRightVector(float right[3])
{
    float m[16];
    GlCalls::Current().GetModelviewMatrix(m);
    right[0] = m[0];
    right[1] = m[4];
    right[2] = m[8];
}

void GetViewUpRightVectors(float up[3], float right[3])
{
    float m[16];
    GlCalls::Current().GetModelviewMatrix(m);
    right[0] = m[0];
    right[1] = m[4];
    right[2] = m[8];
    up[0] = m[1];
    up[1] = m[5];
    up[2] = m[9];
}

void OffsetByViewTranslation(const float point[3], float result[3])
{
    float m[16];
    GlCalls::Current().GetModelviewMatrix(m);
    for (int i = 0; i < 3; ++i)
        result[i] = point[i] + m[12] * m[4 * i] + m[13] * m[4 * i + 1] + m[14] * m[4 * i + 2];
}
