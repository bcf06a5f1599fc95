// The thin layer between drawing code and OpenGL. Drawing code calls GlCalls::Current() instead of the
// gl* functions, so a test can install a recording layer and check what a pass would draw and which
// pick names it would report, without a display. The base class is the real OpenGL implementation.
#pragma once

#include <functional>

class GlCalls
{
public:
    // Render modes as OpenGL numbers them (GL_RENDER, GL_SELECT).
    static constexpr int kRenderMode = 0x1C00;
    static constexpr int kSelectMode = 0x1C02;

    enum class Primitive
    {
        Points,
        Lines,
        LineStrip,
        LineLoop,
        Quads,
    };

    // The marble sprites of the field view: a path's handles and its nodes, and the transform
    // handles' corners, pivot and rotation handle.
    enum class Marble
    {
        Control,
        Node,
        Widget,
        Pivot,
        RotateHandle,
    };
    // Draws a marble at the current origin; the point only turns the sprite towards the camera.
    using MarbleDrawer = std::function<void(Marble kind, float x, float y, float z)>;

    GlCalls() = default;
    GlCalls(const GlCalls&) = delete;
    GlCalls& operator=(const GlCalls&) = delete;
    virtual ~GlCalls();

    // The layer drawing code uses now: the installed one, else the OpenGL one.
    static GlCalls& Current();
    // Makes calls the current layer (null: back to OpenGL) and returns the one it replaces.
    static GlCalls* Install(GlCalls* calls);
    // The field view hands in its sprite drawer; until then a marble is drawn as a point.
    static void SetMarbleDrawer(MarbleDrawer drawer);

    virtual void LoadName(unsigned name);
    virtual void PushName(unsigned name);
    virtual void PopName();
    virtual void PointSize(float size);
    virtual void LineWidth(float width);
    virtual void LineStipple(int factor, unsigned short pattern);
    virtual void EnableLineStipple(bool on);
    virtual void EnableDepthTest(bool on);
    virtual void Color3f(float r, float g, float b);
    virtual void Color4f(float r, float g, float b, float a);
    virtual void PushMatrix();
    virtual void PopMatrix();
    virtual void Translatef(float x, float y, float z);
    // Turns the matrix by degrees about the axis.
    virtual void Rotatef(float degrees, float x, float y, float z);
    // Which matrix the matrix operations change.
    enum class MatrixKind
    {
        Projection,
        Modelview,
    };
    virtual void MatrixMode(MatrixKind kind);
    virtual void LoadIdentity();
    // Multiplies the current matrix by the matrix (16 floats in column order) on the right.
    virtual void MultMatrixf(const float matrix[16]);
    // Reads the current modelview / projection matrix (16 floats in column order) / replaces the
    // current matrix.
    virtual void GetModelviewMatrix(float matrix[16]);
    virtual void GetProjectionMatrix(float matrix[16]);
    virtual void LoadMatrixf(const float matrix[16]);
    // The viewport: x, y, width, height in pixels.
    virtual void Viewport(int x, int y, int width, int height);
    virtual void GetViewport(int viewport[4]);
    virtual void Begin(Primitive primitive);
    virtual void Vertex3f(float x, float y, float z);
    virtual void End();
    virtual void DrawMarble(Marble kind, float x, float y, float z);

    // ---- textured and lit drawing (props and scenery)
    virtual void TexCoord2f(float s, float t);
    // A new 2D texture (wrap repeat, linear filters) of width x height pixels of RGB or RGBA bytes;
    // its name, 0 when none was made.
    virtual unsigned NewTexture2D(int width, int height, const unsigned char* pixels, bool withAlpha);
    virtual void DeleteTexture(unsigned name);
    // Draws with the texture until EndTexture: saves the current colour, enables and texture state,
    // sets the colour to white and binds the texture; EndTexture restores the saved state.
    virtual void BeginTexture(unsigned name);
    virtual void EndTexture();
    // Fragments pass only with an alpha above the reference while on.
    virtual void EnableAlphaTest(bool on, float reference);
    // Polygons filled on both sides.
    virtual void PolygonModeFill();
    // Lighting with light 0 and colour-tracked materials.
    virtual void EnableLighting(bool on);
};
