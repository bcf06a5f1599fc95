#include "platform/GlRecorder.h"

#include <algorithm>
#include <cstdio>

namespace
{
std::string GlRecorderNumbers(const char* name, std::initializer_list<float> values)
{
    std::string text(name);
    text += '(';
    bool first = true;
    for (float value : values)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s%g", first ? "" : ", ", static_cast<double>(value));
        text += buffer;
        first = false;
    }
    return text + ')';
}
std::string GlRecorderMatrix(const char* name, const float matrix[16])
{
    std::string text = std::string(name) + "(";
    for (int i = 0; i < 16; ++i)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s%g", i == 0 ? "" : ", ", static_cast<double>(matrix[i]));
        text += buffer;
    }
    return text + ")";
}
} // namespace

GlRecorder::GlRecorder()
{
    previous = GlCalls::Install(this);
}

GlRecorder::~GlRecorder()
{
    GlCalls::Install(previous);
}

std::vector<std::vector<unsigned>> GlRecorder::GetHitNames() const
{
    std::vector<std::vector<unsigned>> hits;
    for (const Drawn& d : drawn)
        if (d.vertexCount > 0)
            hits.push_back(d.names);
    return hits;
}

void GlRecorder::Reset()
{
    calls.clear();
    drawn.clear();
    nameStack.clear();
    matrixDepth = 0;
    inPrimitive = false;
}

void GlRecorder::LoadName(unsigned name)
{
    Note("LoadName(" + std::to_string(name) + ")");
    // As in OpenGL, loading a name into an empty stack is an error that changes nothing.
    if (!nameStack.empty())
        nameStack.back() = name;
}

void GlRecorder::PushName(unsigned name)
{
    Note("PushName(" + std::to_string(name) + ")");
    nameStack.push_back(name);
}

void GlRecorder::PopName()
{
    Note("PopName()");
    if (!nameStack.empty())
        nameStack.pop_back();
}

void GlRecorder::PointSize(float size)
{
    Note(GlRecorderNumbers("PointSize", {size}));
}

void GlRecorder::LineWidth(float width)
{
    Note(GlRecorderNumbers("LineWidth", {width}));
}

void GlRecorder::LineStipple(int factor, unsigned short pattern)
{
    Note("LineStipple(" + std::to_string(factor) + ", " + std::to_string(pattern) + ")");
}

void GlRecorder::EnableLineStipple(bool on)
{
    Note(on ? "EnableLineStipple(on)" : "EnableLineStipple(off)");
}

void GlRecorder::Color3f(float r, float g, float b)
{
    Note(GlRecorderNumbers("Color3f", {r, g, b}));
}

void GlRecorder::Color4f(float r, float g, float b, float a)
{
    Note(GlRecorderNumbers("Color4f", {r, g, b, a}));
}

void GlRecorder::PushMatrix()
{
    Note("PushMatrix()");
    ++matrixDepth;
}

void GlRecorder::PopMatrix()
{
    Note("PopMatrix()");
    --matrixDepth;
}

void GlRecorder::Translatef(float x, float y, float z)
{
    Note(GlRecorderNumbers("Translatef", {x, y, z}));
}

void GlRecorder::Rotatef(float degrees, float x, float y, float z)
{
    Note(GlRecorderNumbers("Rotatef", {degrees, x, y, z}));
}

void GlRecorder::SetModelview(const float matrix[16])
{
    std::copy(matrix, matrix + 16, modelview);
}

void GlRecorder::MatrixMode(MatrixKind kind)
{
    Note(kind == MatrixKind::Projection ? "MatrixMode(projection)" : "MatrixMode(modelview)");
    mode = kind;
}

void GlRecorder::LoadIdentity()
{
    Note("LoadIdentity()");
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(identity, identity + 16, Current());
}

void GlRecorder::MultMatrixf(const float matrix[16])
{
    Note(GlRecorderMatrix("MultMatrixf", matrix));
    float* current = Current();
    float product[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += current[k * 4 + row] * matrix[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    std::copy(product, product + 16, current);
}

void GlRecorder::GetModelviewMatrix(float matrix[16])
{
    std::copy(modelview, modelview + 16, matrix);
}

void GlRecorder::GetProjectionMatrix(float matrix[16])
{
    std::copy(projection, projection + 16, matrix);
}

void GlRecorder::LoadMatrixf(const float matrix[16])
{
    Note(GlRecorderMatrix("LoadMatrixf", matrix));
    std::copy(matrix, matrix + 16, Current());
}

void GlRecorder::Viewport(int x, int y, int width, int height)
{
    Note("Viewport(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) + ", " +
         std::to_string(height) + ")");
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
}

void GlRecorder::GetViewport(int values[4])
{
    std::copy(viewport, viewport + 4, values);
}

void GlRecorder::Begin(Primitive primitive)
{
    const char* what = "strip";
    if (primitive == Primitive::Points)
        what = "points";
    else if (primitive == Primitive::Lines)
        what = "lines";
    else if (primitive == Primitive::LineLoop)
        what = "loop";
    else if (primitive == Primitive::Quads)
        what = "quads";
    Note(std::string("Begin(") + what + ")");
    drawn.push_back(Drawn{what, nameStack, 0});
    inPrimitive = true;
}

void GlRecorder::Vertex3f(float x, float y, float z)
{
    Note(GlRecorderNumbers("Vertex3f", {x, y, z}));
    if (inPrimitive && !drawn.empty())
        ++drawn.back().vertexCount;
}

void GlRecorder::End()
{
    Note("End()");
    inPrimitive = false;
}

void GlRecorder::DrawMarble(Marble kind, float x, float y, float z)
{
    const char* what = "node marble";
    const char* call = "NodeMarble";
    switch (kind)
    {
    case Marble::Control:
        what = "control marble";
        call = "ControlMarble";
        break;
    case Marble::Node:
        break;
    case Marble::Widget:
        what = "widget marble";
        call = "WidgetMarble";
        break;
    case Marble::Pivot:
        what = "pivot marble";
        call = "PivotMarble";
        break;
    case Marble::RotateHandle:
        what = "rotate marble";
        call = "RotateMarble";
        break;
    }
    Note(GlRecorderNumbers(call, {x, y, z}));
    drawn.push_back(Drawn{what, nameStack, 1});
}

void GlRecorder::EnableDepthTest(bool on)
{
    Note(on ? "EnableDepthTest(on)" : "EnableDepthTest(off)");
}

void GlRecorder::TexCoord2f(float s, float t)
{
    Note(GlRecorderNumbers("TexCoord2f", {s, t}));
}

unsigned GlRecorder::NewTexture2D(int width, int height, const unsigned char* pixels, bool withAlpha)
{
    if (width <= 0 || height <= 0 || pixels == nullptr)
        return 0;
    const unsigned name = ++lastTexture;
    liveTextures.push_back(name);
    Note("NewTexture2D(" + std::to_string(name) + ", " + std::to_string(width) + ", " + std::to_string(height) +
         (withAlpha ? ", rgba)" : ", rgb)"));
    return name;
}

void GlRecorder::DeleteTexture(unsigned name)
{
    Note("DeleteTexture(" + std::to_string(name) + ")");
    liveTextures.erase(std::remove(liveTextures.begin(), liveTextures.end(), name), liveTextures.end());
}

void GlRecorder::BeginTexture(unsigned name)
{
    Note("BeginTexture(" + std::to_string(name) + ")");
}

void GlRecorder::EndTexture()
{
    Note("EndTexture()");
}

void GlRecorder::EnableAlphaTest(bool on, float reference)
{
    Note(on ? GlRecorderNumbers("EnableAlphaTest", {reference}) : std::string("DisableAlphaTest()"));
}

void GlRecorder::PolygonModeFill()
{
    Note("PolygonModeFill()");
}

void GlRecorder::EnableLighting(bool on)
{
    Note(on ? "EnableLighting(on)" : "EnableLighting(off)");
}

int GlRecorder::Count(const std::string& prefix) const
{
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}
