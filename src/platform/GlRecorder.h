// A GlCalls layer that draws nothing and records what a pass would do: every call as a line of text
// (kept in a compact form while drawing and written out as text when first asked for),
// and every primitive or marble with the name stack it was drawn under (the names a selection-mode
// hit on it would report). Installs itself while it lives. The projection and modelview matrices and
// the viewport are kept as OpenGL keeps them (without the matrix stacks), so code that reads them
// back sees what it set.
#pragma once

#include <string>
#include <vector>

#include "platform/GlCalls.h"

class GlRecorder : public GlCalls
{
public:
    struct Drawn
    {
        // "points", "lines", "strip", "loop", "quads", "control marble", "node marble", "widget marble",
        // "pivot marble", "rotate marble"
        std::string what;
        std::vector<unsigned> names;
        int vertexCount = 0;
    };

    GlRecorder();
    ~GlRecorder() override;

    const std::vector<std::string>& GetCalls() const;
    const std::vector<Drawn>& GetDrawn() const { return drawn; }
    // The name stacks of everything drawn with at least one vertex (marbles count as one).
    std::vector<std::vector<unsigned>> GetHitNames() const;
    // The depth of the name stack now; a balanced pass leaves it where it began.
    std::size_t GetNameDepth() const { return nameStack.size(); }
    int GetMatrixDepth() const { return matrixDepth; }
    // The modelview matrix that GetModelviewMatrix reports (identity at first).
    void SetModelview(const float matrix[16]);
    // The matrix mode now, and the projection matrix (identity at first).
    MatrixKind GetMatrixMode() const { return mode; }
    const float* GetProjection() const { return projection; }
    void Reset();

    void LoadName(unsigned name) override;
    void PushName(unsigned name) override;
    void PopName() override;
    void PointSize(float size) override;
    void LineWidth(float width) override;
    void LineStipple(int factor, unsigned short pattern) override;
    void EnableLineStipple(bool on) override;
    void EnableDepthTest(bool on) override;
    void Color3f(float r, float g, float b) override;
    void Color4f(float r, float g, float b, float a) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void Translatef(float x, float y, float z) override;
    void Rotatef(float degrees, float x, float y, float z) override;
    void MatrixMode(MatrixKind kind) override;
    void LoadIdentity() override;
    void MultMatrixf(const float matrix[16]) override;
    void GetModelviewMatrix(float matrix[16]) override;
    void GetProjectionMatrix(float matrix[16]) override;
    void LoadMatrixf(const float matrix[16]) override;
    void Viewport(int x, int y, int width, int height) override;
    void GetViewport(int viewport[4]) override;
    void Begin(Primitive primitive) override;
    void Vertex3f(float x, float y, float z) override;
    void End() override;
    void DrawMarble(Marble kind, float x, float y, float z) override;
    void TexCoord2f(float s, float t) override;
    // Hands out names 1, 2, ... and records "NewTexture2D(name, width, height, rgb|rgba)".
    unsigned NewTexture2D(int width, int height, const unsigned char* pixels, bool withAlpha) override;
    void DeleteTexture(unsigned name) override;
    void BeginTexture(unsigned name) override;
    void EndTexture() override;
    void EnableAlphaTest(bool on, float reference) override;
    void PolygonModeFill() override;
    void EnableLighting(bool on) override;
    // The texture names made and not deleted yet.
    const std::vector<unsigned>& GetLiveTextures() const { return liveTextures; }
    // How many recorded calls begin with the text.
    int Count(const std::string& prefix) const;

private:
    // A call as recorded: a text of its own, a name alone ("PopName()"), a name with numbers
    // ("Color3f(1, 0.5, 0)") or a name with one whole number ("LoadName(3)").
    struct Call
    {
        enum class Form : unsigned char
        {
            Text,
            Bare,
            Numbers,
            Whole,
        };
        const char* name = nullptr;
        Form form = Form::Bare;
        unsigned char count = 0;
        unsigned whole = 0;
        float numbers[4] = {0, 0, 0, 0};
    };
    void Note(const std::string& text);
    void NoteBare(const char* text) { recorded.push_back(Call{text, Call::Form::Bare, 0, 0, {}}); }
    void NoteWhole(const char* name, unsigned value) { recorded.push_back(Call{name, Call::Form::Whole, 0, value, {}}); }
    void NoteNumbers(const char* name, float a);
    void NoteNumbers(const char* name, float a, float b);
    void NoteNumbers(const char* name, float a, float b, float c);
    void NoteNumbers(const char* name, float a, float b, float c, float d);

    GlCalls* previous = nullptr;
    std::vector<Call> recorded;
    // The texts of the calls recorded with one of their own.
    std::vector<std::string> texts;
    // The calls as text, written out up to the recorded calls when asked for.
    mutable std::vector<std::string> calls;
    std::vector<Drawn> drawn;
    std::vector<unsigned> nameStack;
    int matrixDepth = 0;
    unsigned lastTexture = 0;
    std::vector<unsigned> liveTextures;
    bool inPrimitive = false;
    // The matrix the matrix operations change.
    float* Current() { return mode == MatrixKind::Projection ? projection : modelview; }

    float modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    MatrixKind mode = MatrixKind::Modelview;
    int viewport[4] = {0, 0, 0, 0};
};
