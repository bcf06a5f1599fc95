/*
 * Forwards drawing calls to fixed-function OpenGL, mostly one to one. Current hands out the layer
 * set by Install, or else a built-in GlCalls, so drawing code reaches OpenGL or a replacement
 * through the same virtual methods. The installed layer and the marble drawer are kept in
 * function-local statics shared by the whole program. The OpenGL methods need a current GL context
 * on the calling thread, and PushMatrix, Begin and BeginTexture each need their closing call.
 */
#include "platform/GlCalls.h"

#include <utility>

#include <GL/gl.h>

// The header writes these numbers out without including GL/gl.h; the build stops here if they
// differ from OpenGL's.
static_assert(GlCalls::kRenderMode == GL_RENDER);
static_assert(GlCalls::kSelectMode == GL_SELECT);

namespace
{
// Returns a reference to the pointer itself, so that Install can write the slot that Current
// reads.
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
    // Reached only by a value outside the enum, since each enumerator returns above.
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

// Takes no ownership: a layer must be replaced before it is destroyed, or Current would return a
// dead object. The returned pointer lets the caller put the earlier layer back, as GlRecorder
// does.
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
    // An empty std::function tests false, which selects the plain point below. That point sits at
    // the origin because the caller has already moved the matrix there; x, y and z are only for
    // the drawer.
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

void GlCalls::TexCoord2f(float s, float t)
{
    glTexCoord2f(s, t);
}

unsigned GlCalls::NewTexture2D(int width, int height, const unsigned char* pixels, bool withAlpha)
{
    if (width <= 0 || height <= 0 || pixels == nullptr)
        return 0;
    GLuint name = 0;
    // Rows come without padding. At OpenGL's default alignment of 4, a row of 3 RGB pixels (9
    // bytes) would be read as 12 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Only level 0 is uploaded, while OpenGL's default minifying filter wants mipmaps; without
    // this line the texture would be incomplete and not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLenum format = withAlpha ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    return name;
}

void GlCalls::DeleteTexture(unsigned name)
{
    // 0 is what NewTexture2D returns for input it refuses, so its result can be passed here
    // unchecked.
    if (name != 0)
    {
        const GLuint texture = name;
        glDeleteTextures(1, &texture);
    }
}

void GlCalls::BeginTexture(unsigned name)
{
    // The enable bit also covers the alpha test, depth test and lighting switches, so changes made
    // to them before EndTexture are undone as well.
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    // In OpenGL's default texture mode the texels are multiplied by the current colour, so any
    // colour but white would tint the picture.
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, name);
}

void GlCalls::EndTexture()
{
    glPopAttrib();
}

void GlCalls::EnableAlphaTest(bool on, float reference)
{
    if (on)
    {
        glEnable(GL_ALPHA_TEST);
        // The comparison is strict: with a reference of 0.5, an alpha of exactly 0.5 is dropped.
        glAlphaFunc(GL_GREATER, reference);
    }
    else
        glDisable(GL_ALPHA_TEST);
}

void GlCalls::PolygonModeFill()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void GlCalls::EnableLighting(bool on)
{
    if (on)
    {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        // Lets the material follow the current colour; otherwise lit drawing would ignore Color3f
        // and Color4f.
        glEnable(GL_COLOR_MATERIAL);
    }
    else
    {
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        glDisable(GL_COLOR_MATERIAL);
    }
}
