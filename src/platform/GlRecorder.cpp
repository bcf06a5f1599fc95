/*
 * Takes the place of the OpenGL layer and logs calls instead of drawing. The constructor installs
 * the recorder and the destructor puts the earlier layer back. Drawing methods append compact
 * records through the Note helpers, while Begin, Vertex3f and DrawMarble also build the list of
 * drawn things, each with a copy of the name stack. GetCalls turns records into text on demand,
 * and Count searches that text. Viewport, LoadIdentity, LoadMatrixf and MultMatrixf also update
 * plain arrays, which the matching getters copy out without leaving a record.
 */
#include "platform/GlRecorder.h"

#include <algorithm>
#include <cstdio>

#include "platform/GlMatrix.h"

namespace
{
std::string GlRecorderMatrix(const char* name, const float matrix[16])
{
    std::string text = std::string(name) + "(";
    for (int i = 0; i < 16; ++i)
    {
        char buffer[32];
        // %g keeps up to six significant digits and drops trailing zeros, so 1.0f is written as
        // "1" and 0.1f as "0.1". Expected texts in tests must use this form.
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
    // Recorders that overlap must end in reverse order. If A is made before B but destroyed first,
    // B's destructor installs the dead A.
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

void GlRecorder::Note(const std::string& text)
{
    // The record holds the index of its text, so the size is read before the push: the first text
    // gets index 0.
    recorded.push_back(Call{nullptr, Call::Form::Text, 0, static_cast<unsigned>(texts.size()), {}});
    texts.push_back(text);
}

// The record keeps the name as a pointer and does not copy it, so callers must pass text that
// outlives the record, such as a string literal. The count says how many of the four numbers are
// in use.
void GlRecorder::NoteNumbers(const char* name, float a)
{
    recorded.push_back(Call{name, Call::Form::Numbers, 1, 0, {a, 0, 0, 0}});
}

void GlRecorder::NoteNumbers(const char* name, float a, float b)
{
    recorded.push_back(Call{name, Call::Form::Numbers, 2, 0, {a, b, 0, 0}});
}

void GlRecorder::NoteNumbers(const char* name, float a, float b, float c)
{
    recorded.push_back(Call{name, Call::Form::Numbers, 3, 0, {a, b, c, 0}});
}

void GlRecorder::NoteNumbers(const char* name, float a, float b, float c, float d)
{
    recorded.push_back(Call{name, Call::Form::Numbers, 4, 0, {a, b, c, d}});
}

// Writes out only what was recorded since the last request: with 5 texts and 8 records the loop
// starts at record 5. This works because each record yields exactly one text, so a new form must
// add one too. The returned list does not grow with further drawing until GetCalls runs again.
const std::vector<std::string>& GlRecorder::GetCalls() const
{
    calls.reserve(recorded.size());
    for (std::size_t i = calls.size(); i < recorded.size(); ++i)
    {
        const Call& call = recorded[i];
        switch (call.form)
        {
        case Call::Form::Text:
            calls.push_back(texts[call.whole]);
            break;
        case Call::Form::Bare:
            calls.emplace_back(call.name);
            break;
        case Call::Form::Whole:
            calls.push_back(std::string(call.name) + "(" + std::to_string(call.whole) + ")");
            break;
        case Call::Form::Numbers:
        {
            std::string text(call.name);
            text += '(';
            for (int n = 0; n < call.count; ++n)
            {
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "%s%g", n == 0 ? "" : ", ", static_cast<double>(call.numbers[n]));
                text += buffer;
            }
            calls.push_back(text + ')');
            break;
        }
        }
    }
    return calls;
}

// Clears the log, the drawn list and the nesting state together, since text records point into
// texts and GetCalls resumes at the size of calls. The matrices, matrix mode, viewport and live
// textures stay, and texture names go on counting from the last one.
void GlRecorder::Reset()
{
    recorded.clear();
    texts.clear();
    calls.clear();
    drawn.clear();
    nameStack.clear();
    matrixDepth = 0;
    inPrimitive = false;
}

void GlRecorder::LoadName(unsigned name)
{
    NoteWhole("LoadName", name);
    // As in OpenGL, loading a name into an empty stack is an error that changes nothing.
    if (!nameStack.empty())
        nameStack.back() = name;
}

void GlRecorder::PushName(unsigned name)
{
    NoteWhole("PushName", name);
    nameStack.push_back(name);
}

void GlRecorder::PopName()
{
    NoteBare("PopName()");
    // A pop from an empty stack is logged but otherwise ignored, as OpenGL reports an underflow
    // and leaves the stack alone.
    if (!nameStack.empty())
        nameStack.pop_back();
}

void GlRecorder::PointSize(float size)
{
    NoteNumbers("PointSize", size);
}

void GlRecorder::LineWidth(float width)
{
    NoteNumbers("LineWidth", width);
}

void GlRecorder::LineStipple(int factor, unsigned short pattern)
{
    Note("LineStipple(" + std::to_string(factor) + ", " + std::to_string(pattern) + ")");
}

void GlRecorder::EnableLineStipple(bool on)
{
    NoteBare(on ? "EnableLineStipple(on)" : "EnableLineStipple(off)");
}

void GlRecorder::Color3f(float r, float g, float b)
{
    NoteNumbers("Color3f", r, g, b);
}

void GlRecorder::Color4f(float r, float g, float b, float a)
{
    NoteNumbers("Color4f", r, g, b, a);
}

void GlRecorder::PushMatrix()
{
    NoteBare("PushMatrix()");
    ++matrixDepth;
}

void GlRecorder::PopMatrix()
{
    NoteBare("PopMatrix()");
    // Not held at zero, so a negative depth reveals a pop without a push. Only the depth is
    // tracked; the matrix arrays are not restored.
    --matrixDepth;
}

void GlRecorder::Translatef(float x, float y, float z)
{
    NoteNumbers("Translatef", x, y, z);
}

void GlRecorder::Rotatef(float degrees, float x, float y, float z)
{
    NoteNumbers("Rotatef", degrees, x, y, z);
}

// Sets the modelview matrix directly, whatever the matrix mode is, and leaves no record.
void GlRecorder::SetModelview(const float matrix[16])
{
    std::copy(matrix, matrix + 16, modelview);
}

void GlRecorder::MatrixMode(MatrixKind kind)
{
    NoteBare(kind == MatrixKind::Projection ? "MatrixMode(projection)" : "MatrixMode(modelview)");
    mode = kind;
}

void GlRecorder::LoadIdentity()
{
    NoteBare("LoadIdentity()");
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(identity, identity + 16, Current());
}

void GlRecorder::MultMatrixf(const float matrix[16])
{
    Note(GlRecorderMatrix("MultMatrixf", matrix));
    float* current = Current();
    // The new matrix goes on the right, as in OpenGL. Current may be input and output at once
    // because MultiplyMatrices builds its result in a local array.
    zeq::gl::MultiplyMatrices(current, matrix, current);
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
    // LineStrip has no branch below and keeps these starting values.
    const char* what = "strip";
    const char* call = "Begin(strip)";
    if (primitive == Primitive::Points)
    {
        what = "points";
        call = "Begin(points)";
    }
    else if (primitive == Primitive::Lines)
    {
        what = "lines";
        call = "Begin(lines)";
    }
    else if (primitive == Primitive::LineLoop)
    {
        what = "loop";
        call = "Begin(loop)";
    }
    else if (primitive == Primitive::Quads)
    {
        what = "quads";
        call = "Begin(quads)";
    }
    NoteBare(call);
    // The name stack is copied here, so later pushes, pops or loads do not change the names of
    // this primitive.
    drawn.push_back(Drawn{what, nameStack, 0});
    inPrimitive = true;
}

void GlRecorder::Vertex3f(float x, float y, float z)
{
    NoteNumbers("Vertex3f", x, y, z);
    // A vertex outside Begin and End is logged but not counted; otherwise it would be added to the
    // last primitive or marble drawn.
    if (inPrimitive && !drawn.empty())
        ++drawn.back().vertexCount;
}

void GlRecorder::End()
{
    NoteBare("End()");
    inPrimitive = false;
}

void GlRecorder::DrawMarble(Marble kind, float x, float y, float z)
{
    // Node keeps these starting values, so its case below only breaks.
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
    NoteNumbers(call, x, y, z);
    // A marble needs no Begin or Vertex3f; the count of 1 makes GetHitNames include it.
    drawn.push_back(Drawn{what, nameStack, 1});
}

void GlRecorder::EnableDepthTest(bool on)
{
    NoteBare(on ? "EnableDepthTest(on)" : "EnableDepthTest(off)");
}

void GlRecorder::TexCoord2f(float s, float t)
{
    NoteNumbers("TexCoord2f", s, t);
}

unsigned GlRecorder::NewTexture2D(int width, int height, const unsigned char* pixels, bool withAlpha)
{
    // Refuses the same input as the OpenGL layer, and then neither logs the call nor uses up a
    // name.
    if (width <= 0 || height <= 0 || pixels == nullptr)
        return 0;
    // Incremented before use, so the first name is 1 and 0 keeps its meaning of no texture.
    const unsigned name = ++lastTexture;
    liveTextures.push_back(name);
    Note("NewTexture2D(" + std::to_string(name) + ", " + std::to_string(width) + ", " + std::to_string(height) +
         (withAlpha ? ", rgba)" : ", rgb)"));
    return name;
}

void GlRecorder::DeleteTexture(unsigned name)
{
    NoteWhole("DeleteTexture", name);
    // A name that is not live, 0 included, is logged but removes nothing.
    liveTextures.erase(std::remove(liveTextures.begin(), liveTextures.end(), name), liveTextures.end());
}

void GlRecorder::BeginTexture(unsigned name)
{
    NoteWhole("BeginTexture", name);
}

void GlRecorder::EndTexture()
{
    NoteBare("EndTexture()");
}

void GlRecorder::EnableAlphaTest(bool on, float reference)
{
    // On and off get different names, so Count("EnableAlphaTest") finds only the calls that switch
    // it on, while Count("EnableLighting") finds both kinds.
    if (on)
        NoteNumbers("EnableAlphaTest", reference);
    else
        NoteBare("DisableAlphaTest()");
}

void GlRecorder::PolygonModeFill()
{
    NoteBare("PolygonModeFill()");
}

void GlRecorder::EnableLighting(bool on)
{
    NoteBare(on ? "EnableLighting(on)" : "EnableLighting(off)");
}

int GlRecorder::Count(const std::string& prefix) const
{
    const std::vector<std::string>& all = GetCalls();
    // rfind from position 0 can match only at the start. "Begin" therefore also counts
    // BeginTexture, "Begin(" counts primitives alone, and an empty prefix counts every call.
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}
