// Picks a path's handle through OpenGL's selection mode on a real (software) GL context.
#include <algorithm>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include "foundation/Bezier.h"
#include "frame/PumpUntil.h"

namespace bezier_pick_gui_test
{
// The name stacks of every hit in a selection pass over a small square around (x, y).
std::vector<std::vector<GLuint>> PickAround(const Bezier& path, float x, float y)
{
    // The selection buffer has to be registered before GL_SELECT is entered and must stay alive
    // until the mode is left, since OpenGL writes the hit records straight into it.
    std::vector<GLuint> buffer(512, 0);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(x - 0.02, x + 0.02, y - 0.02, y + 0.02, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Loading a name onto an empty stack is an OpenGL error, so one entry is pushed before
    // anything is drawn.
    glPushName(0);
    Bezier::DrawNodes(0, path, GL_SELECT, true);
    Bezier::DrawWithHandles(0, path, true, GL_SELECT);
    glPopName();
    // Leaving selection mode yields the hit count, or a negative number if the buffer overflowed;
    // in that case the loop below does not run and the result is empty.
    const GLint hitCount = glRenderMode(GL_RENDER);
    std::vector<std::vector<GLuint>> hits;
    std::size_t at = 0;
    for (GLint h = 0; h < hitCount && at < buffer.size(); ++h)
    {
        // A hit record holds the name count, the nearest and farthest depth, then the names from
        // the bottom of the stack up. The hit {1, 0, 0} thus fills 3 + 3 = 6 entries.
        const GLuint names = buffer[at];
        hits.emplace_back(buffer.begin() + static_cast<long>(at + 3), buffer.begin() + static_cast<long>(at + 3 + names));
        at += 3 + names;
    }
    return hits;
}
} // namespace bezier_pick_gui_test

TEST(BezierPickGui, HandleIsPickedOnlyOnASelectedPath)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "pick", wxDefaultPosition, wxSize(200, 200));
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    auto* canvas = new wxGLCanvas(frame, attributes);
    frame->Show();
    // A context can only be made current on a canvas that is already shown, so this wait comes
    // first.
    ASSERT_TRUE(zeq::test::WaitUntilOnScreen(canvas));
    wxGLContext context(canvas);
    ASSERT_TRUE(context.IsOK());
    ASSERT_TRUE(canvas->SetCurrent(context));

    std::vector<VECTOR3*> points{new VECTOR3(0, 0, 0), new VECTOR3(1, 1, 0)};
    Bezier path(2, points);
    path.SetSegmentTypeAfter(3, 0);
    // Only after the type change does the segment have a handle to dereference.
    const VECTOR3 handle = *path.GetSegment(0)->GetControlPoint(0);

    EXPECT_TRUE(bezier_pick_gui_test::PickAround(path, handle.v[0], handle.v[1]).empty());
    path.SetStateSelected();
    const auto hits = bezier_pick_gui_test::PickAround(path, handle.v[0], handle.v[1]);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], (std::vector<GLuint>{1, 0, 0}));
    // Around the end node the node and the segment's end are hit.
    const auto atNode = bezier_pick_gui_test::PickAround(path, 1, 1);
    EXPECT_NE(std::find(atNode.begin(), atNode.end(), std::vector<GLuint>{0, 1}), atNode.end());
    EXPECT_NE(std::find(atNode.begin(), atNode.end(), std::vector<GLuint>{3, 0}), atNode.end());
    frame->Destroy();
}
