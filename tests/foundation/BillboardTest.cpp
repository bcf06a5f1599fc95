// Sprites turned towards the camera, checked through the GL recorder.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Billboard.h"
#include "platform/GlRecorder.h"

TEST(Billboard, FaceCameraSpherical)
{
    // The angles are positive in all cases and the sign of the axis carries the direction. The
    // calls are compared as text, so the exact digits matter.
    const struct
    {
        const char* name;
        float camera[3];
        float position[3];
        std::vector<std::string> calls;
    } cases[] = {
        {"camera straight along +z: no first rotation", {1, 2, 8}, {1, 2, 3}, {"PushMatrix()"}},
        {"camera at the position: no rotation at all", {4, 5, 6}, {4, 5, 6}, {"PushMatrix()"}},
        {"camera along +x: a quarter turn about y only",
         {5, 0, 0},
         {0, 0, 0},
         {"PushMatrix()", "Rotatef(90.0457, 0, 1, 0)"}},
        {"camera along -x", {-5, 0, 0}, {0, 0, 0}, {"PushMatrix()", "Rotatef(90.0457, 0, -1, 0)"}},
        {"camera above and in front: tilt about -x",
         {0, 5, 5},
         {0, 0, 0},
         {"PushMatrix()", "Rotatef(45.0228, -1, 0, 0)"}},
        {"camera below and in front: tilt about +x",
         {0, -5, 5},
         {0, 0, 0},
         {"PushMatrix()", "Rotatef(45.0228, 1, 0, 0)"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GlRecorder gl;
        FaceCameraSpherical(c.camera, c.position);
        EXPECT_EQ(gl.GetCalls(), c.calls);
        // The pushed matrix is left on the stack even when no rotation follows, so the caller has
        // to pop it.
        EXPECT_EQ(gl.GetMatrixDepth(), 1);
    }

    GlRecorder gl;
    const float camera[3] = {5, 5, 0};
    const float position[3] = {0, 0, 0};
    // The camera's height of 5 is ignored: there is one turn about y and no tilt.
    FaceCameraCylindrical(camera, position);
    EXPECT_EQ(gl.GetCalls(), (std::vector<std::string>{"PushMatrix()", "Rotatef(90.0457, 0, 1, 0)"}));
}

TEST(Billboard, ViewMatrixHelpers)
{
    // Columns: a turned frame and a translation (7, 8, 9).
    const float m[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 7, 8, 9, 1};
    GlRecorder gl;
    gl.SetModelview(m);

    float right[3], up[3];
    // Right and up are read across the columns, as elements 0, 4, 8 and 1, 5, 9 of the matrix.
    // Note that up is the first argument.
    GetViewUpRightVectors(up, right);
    EXPECT_EQ(std::vector<float>(right, right + 3), (std::vector<float>{0, -1, 0}));
    EXPECT_EQ(std::vector<float>(up, up + 3), (std::vector<float>{1, 0, 0}));
    GetViewRightVector(right);
    EXPECT_EQ(right[1], -1.0f);

    const float point[3] = {1, 1, 1};
    float moved[3];
    OffsetByViewTranslation(point, moved);
    // Each offset is a column's dot product with the translation: 1 * 8, -1 * 7 and 2 * 9, the
    // last without normalizing the column.
    EXPECT_EQ(std::vector<float>(moved, moved + 3), (std::vector<float>{1 + 8, 1 - 7, 1 + 18}));

    // The first call keeps the second column (-1, 0, 0), the other resets all three; both preserve
    // the translation.
    ClearViewRotationKeepUp();
    ClearViewRotation();
    EXPECT_EQ(gl.GetCalls(),
              (std::vector<std::string>{
                  "PushMatrix()", "LoadMatrixf(1, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1)",
                  "PushMatrix()", "LoadMatrixf(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1)"}));

    float v[3] = {0, 0, 0};
    // A zero vector has no length to divide by, so it becomes all ones.
    NormalizeOrOnes(v);
    EXPECT_EQ(std::vector<float>(v, v + 3), (std::vector<float>{1, 1, 1}));
    float w[3] = {3, 0, 4};
    NormalizeOrOnes(w);
    EXPECT_FLOAT_EQ(w[0], 0.6f);
    EXPECT_FLOAT_EQ(w[2], 0.8f);
}
