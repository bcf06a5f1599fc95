#include "platform/GlRecorder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace glrecorder_test
{
// The calls are kept compactly and written out as text when asked for: the text of every kind of
// call, calls made after the text was first read, and a reset that forgets the written text.
TEST(GlRecorderText, CallsReadAsTextAtAnyTimeAndForgottenOnReset)
{
    GlRecorder recorder;
    GlCalls& gl = GlCalls::Current();
    gl.PushName(7);
    gl.LoadName(3);
    gl.Color4f(1.0f, 0.5f, 0.25f, 0.125f);
    gl.LineWidth(2.0f);
    gl.Begin(GlCalls::Primitive::Lines);
    gl.Vertex3f(1.5f, -2.0f, 0.0f);
    gl.End();
    EXPECT_EQ(recorder.GetCalls(), (std::vector<std::string>{"PushName(7)", "LoadName(3)", "Color4f(1, 0.5, 0.25, 0.125)",
                                                             "LineWidth(2)", "Begin(lines)", "Vertex3f(1.5, -2, 0)",
                                                             "End()"}));

    gl.DrawMarble(GlCalls::Marble::Pivot, 0.0f, 1.0f, 2.0f);
    gl.LineStipple(2, 0xF0F0);
    gl.EnableAlphaTest(false, 0.0f);
    gl.BeginTexture(4);
    gl.PopName();
    const std::vector<std::string>& calls = recorder.GetCalls();
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_EQ(calls[7], "PivotMarble(0, 1, 2)");
    EXPECT_EQ(calls[8], "LineStipple(2, 61680)");
    EXPECT_EQ(calls[9], "DisableAlphaTest()");
    EXPECT_EQ(calls[10], "BeginTexture(4)");
    EXPECT_EQ(calls[11], "PopName()");
    EXPECT_EQ(recorder.Count("Begin("), 1);
    ASSERT_EQ(recorder.GetDrawn().size(), 2u);
    EXPECT_EQ(recorder.GetDrawn()[0].names, (std::vector<unsigned>{3}));
    EXPECT_EQ(recorder.GetDrawn()[0].vertexCount, 1);

    recorder.Reset();
    EXPECT_TRUE(recorder.GetCalls().empty());
    gl.Translatef(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(recorder.GetCalls(), (std::vector<std::string>{"Translatef(1, 2, 3)"}));
    EXPECT_EQ(recorder.Count("Begin("), 0);
}
} // namespace glrecorder_test
