#include "platform/GlCalls.h"

#include <utility>

#include <GL/gl.h>

static_assert(GlCalls::kRenderMode == GL_RENDER);
static_assert(GlCalls::kSelectMode == GL_SELECT);

namespace
{
GlCalls*& InstalledGlCalls()
{
    static GlCalls* installed = nullptr;
    return installed;
}

GlCalls::MarbleDrawer& InstalledMarbleDrawer()
{
    static GlCalls::MarbleDrawer drawer;
    return drawer;
}

GLenum ToGlPrimitive(GlCalls::Primitive primitive)
{
    switch (primitive)
    {
    case GlCalls::Primitive::Points:
        return GL_POINTS;
    case GlCalls::Primitive::Lines:
        return GL_LINES;
    case GlCalls::Primitive::LineStrip:
        return GL_LINE_STRIP;
    case GlCalls::Primitive::Quads:
        return GL_QUADS;
    case GlCalls::Primitive::LineLoop:
        return GL_LINE_LOOP;
    }
    return GL_POINTS;
}
} // namespace

GlCalls::~GlCalls() = default;

GlCalls& GlCalls::Current()
{
    static GlCalls openGl;
    GlCalls* installed = InstalledGlCalls();
    return installed ? *installed : openGl;
}

GlCalls* GlCalls::Install(GlCalls* calls)
{
    return std::exchange(InstalledGlCalls(), calls);
}

void GlCalls::SetMarbleDrawer(MarbleDrawer drawer)
{
    InstalledMarbleDrawer() = std::move(drawer);
}

void GlCalls::LoadName(unsigned name)
{
    glLoadName(name);
}

void GlCalls::PushName(unsigned name)
{
    glPushName(name);
}

void GlCalls::PopName()
{
    glPopName();
}

void GlCalls::PointSize(float size)
{
    glPointSize(size);
}

void GlCalls::LineWidth(float width)
{
    glLineWidth(width);
}

void GlCalls::LineStipple(int factor, unsigned short pattern)
{
    glLineStipple(factor, pattern);
}

void GlCalls::EnableLineStipple(bool on)
{
    if (on)
        glEnable(GL_LINE_STIPPLE);
    else
        glDisable(GL_LINE_STIPPLE);
}

void GlCalls::Color3f(float r, float g, float b)
{
    glColor3f(r, g, b);
}

void GlCalls::Color4f(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
}

void GlCalls::PushMatrix()
{
    glPushMatrix();
}

void GlCalls::PopMatrix()
{
    glPopMatrix();
}

void GlCalls::Translatef(float x, float y, float z)
{
    glTranslatef(x, y, z);
}

void GlCalls::Rotatef(float degrees, float x, float y, float z)
{
    glRotatef(degrees, x, y, z);
}

void GlCalls::MatrixMode(MatrixKind kind)
{
    glMatrixMode(kind == MatrixKind::Projection ? GL_PROJECTION : GL_MODELVIEW);
}

void GlCalls::LoadIdentity()
{
    glLoadIdentity();
}

void GlCalls::MultMatrixf(const float matrix[16])
{
    glMultMatrixf(matrix);
}

void GlCalls::GetModelviewMatrix(float matrix[16])
{
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
}

void GlCalls::GetProjectionMatrix(float matrix[16])
{
    glGetFloatv(GL_PROJECTION_MATRIX, matrix);
}

void GlCalls::Viewport(int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
}

void GlCalls::GetViewport(int viewport[4])
{
    glGetIntegerv(GL_VIEWPORT, viewport);
}

void GlCalls::LoadMatrixf(const float matrix[16])
{
    glLoadMatrixf(matrix);
}

void GlCalls::Begin(Primitive primitive)
{
    glBegin(ToGlPrimitive(primitive));
}

void GlCalls::Vertex3f(float x, float y, float z)
{
    glVertex3f(x, y, z);
}

void GlCalls::End()
{
    glEnd();
}

void GlCalls::DrawMarble(Marble kind, float x, float y, float z)
{
    if (const MarbleDrawer& drawer = InstalledMarbleDrawer())
    {
        drawer(kind, x, y, z);
        return;
    }
    glBegin(GL_POINTS);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glEnd();
}

void GlCalls::EnableDepthTest(bool on)
{
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}
