// Shared pieces of the field view's display tests: a shown frame with a GL canvas and its context,
// the generated content as working folder, a fresh Gui initialised on that context, and the
// field's geometry read back through GL feedback mode.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <GL/gl.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include "content/ContentFolder.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "frame/FrameWindowServices.h"
#include "support/FakeServices.h"
#include "frame/PumpUntil.h"
#include "frame/PanelMain.h"
#include "widgets/ControlsTestSupport.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace zeq::test
{
inline wxGLAttributes CanvasAttributes()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return attributes;
}

inline FieldGeometry& TheField()
{
    return DrillSetListSingleton::Instance()->GetFieldGeometry();
}

// A polygon or line that GL feedback reported, in field coordinates of the FeedbackRun mapping.
struct Fed
{
    bool polygon = false;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f; // bounding box
    bool Spans(float ax0, float ay0, float ax1, float ay1, float tolerance = 0.002f) const
    {
        return std::abs(x0 - ax0) < tolerance && std::abs(y0 - ay0) < tolerance && std::abs(x1 - ax1) < tolerance &&
               std::abs(y1 - ay1) < tolerance;
    }
};

// Draws in feedback mode with an orthographic top view of field units -25..25 on a 1000 x 1000
// viewport and gives the primitives back in field units.
inline std::vector<Fed> FeedbackRun(const std::function<void()>& draw)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, 1000, 1000);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-25.0, 25.0, -25.0, 25.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    std::vector<GLfloat> buffer(1 << 22);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint size = glRenderMode(GL_RENDER);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);

    std::vector<Fed> out;
    auto vertex = [&](Fed& f, GLint& i)
    {
        const float x = buffer[i] / 20.0f - 25.0f;
        const float y = buffer[i + 1] / 20.0f - 25.0f;
        i += 3;
        f.x0 = std::min(f.x0, x);
        f.y0 = std::min(f.y0, y);
        f.x1 = std::max(f.x1, x);
        f.y1 = std::max(f.y1, y);
    };
    for (GLint i = 0; i < size;)
    {
        const int token = static_cast<int>(buffer[i++]);
        Fed f;
        switch (token)
        {
        case GL_POLYGON_TOKEN:
        {
            const int n = static_cast<int>(buffer[i++]);
            f.polygon = true;
            for (int k = 0; k < n; ++k)
                vertex(f, i);
            out.push_back(f);
            break;
        }
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            vertex(f, i);
            vertex(f, i);
            out.push_back(f);
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            i += 3;
            break;
        case GL_PASS_THROUGH_TOKEN:
            i += 1;
            break;
        default:
            return out;
        }
    }
    return out;
}

inline int CountPolygons(const std::vector<Fed>& fed)
{
    int n = 0;
    for (const Fed& f : fed)
        n += f.polygon ? 1 : 0;
    return n;
}

// One shown GL canvas with a current context for a whole suite, a fresh Gui initialised on it and
// the program's window services, so that field changes rebuild the Gui's lists.
class GuiOnCanvas : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        content = new ContentFolder();
        services = new FrameWindowServices();
        previousServices = WindowServices::Install(services);
        frame = new wxFrame(nullptr, wxID_ANY, "field view", wxDefaultPosition, wxSize(kWidth, kHeight));
        canvas = new wxGLCanvas(frame, CanvasAttributes(), wxID_ANY, wxDefaultPosition, wxSize(kWidth, kHeight));
        ASSERT_TRUE(ShowOnScreenAtSize(canvas, wxSize(kWidth, kHeight)));
        context = new wxGLContext(canvas);
        canvas->SetCurrent(*context);
        Gui::DestroyInstance();
        const int before = Gui::GetTextureLoadCount();
        Gui::GetInstance()->Initialize();
        firstLoads = Gui::GetTextureLoadCount() - before;
        // The field of a new drill, whatever an earlier suite in the process left (its grid's alignment
        // included), as File > New gives.
        TheField().ResetField();
    }
    static void TearDownTestSuite()
    {
        canvas->SetCurrent(*context);
        TheField().Initialize();
        Gui::DestroyInstance();
        delete context;
        frame->Destroy();
        WindowServices::Install(previousServices);
        delete services;
        delete content;
    }
    void SetUp() override { ASSERT_TRUE(canvas->SetCurrent(*context)); }

    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static inline ContentFolder* content = nullptr;
    static inline FrameWindowServices* services = nullptr;
    static inline WindowServices* previousServices = nullptr;
    static inline wxFrame* frame = nullptr;
    static inline wxGLCanvas* canvas = nullptr;
    static inline wxGLContext* context = nullptr;
    static inline int firstLoads = 0;
};

// The field view as the main window holds it, for a whole suite: a shown GL_Window on a PanelMain,
// its GL set up and a fresh Gui initialised on it, with the program's window services and the
// generated content as working folder. Made in SetUpTestSuite, deleted in TearDownTestSuite.
class FieldViewWindow
{
public:
    FieldViewWindow(int width, int height)
    {
        previousServices = WindowServices::Install(&services);
        Gui::DestroyInstance();
        frame = new wxFrame(nullptr, wxID_ANY, "field view", wxDefaultPosition, wxSize(width + 40, height + 60));
        panel = new PanelMain(frame);
        window = new GL_Window(panel, CanvasAttributes(), wxID_ANY, wxDefaultPosition, wxSize(width, height));
        frame->Show();
        EXPECT_TRUE(WaitUntilOnScreen(window));
        window->InitGL();
        Gui::GetInstance()->Initialize();
    }
    ~FieldViewWindow()
    {
        window->SetCurrentContext();
        TheField().Initialize();
        frame->Destroy();
        WaitUntil([] { return wxTopLevelWindows.IsEmpty(); });
        Gui::DestroyInstance();
        WindowServices::Install(previousServices);
    }
    FieldViewWindow(const FieldViewWindow&) = delete;
    FieldViewWindow& operator=(const FieldViewWindow&) = delete;

    ContentFolder content;
    FrameWindowServices services;
    WindowServices* previousServices = nullptr;
    wxFrame* frame = nullptr;
    PanelMain* panel = nullptr;
    GL_Window* window = nullptr;
};
} // namespace zeq::test
