#include "tools/show/ToolCanvasUsageMapping.h"

#include <memory>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MOMulti.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/GlCalls.h"
#include "tools/show/ToolCUMPanel.h"

namespace toolcanvasusage_detail
{
// The layer the overlay draws the paths through: it passes every call on to the layer in use
// before it, but draws the paths in the overlay colour unless told to let them keep their own
// (the paths' colours are never changed), leaves out the pick names (the overlay is drawn in the
// render pass only, where they do nothing) and passes a line width or point size on only when it
// differs from the last one. Thousands of paths then cost their primitives and little more.
class OverlayPen : public GlCalls
{
public:
    OverlayPen(float r, float g, float b, float a)
        : colour{r, g, b, a}, target(&GlCalls::Current())
    {
        previous = GlCalls::Install(this);
    }
    ~OverlayPen() override { GlCalls::Install(previous); }
    OverlayPen(const OverlayPen&) = delete;
    OverlayPen& operator=(const OverlayPen&) = delete;

    void LoadName(unsigned) override {}
    void PushName(unsigned) override {}
    void PopName() override {}
    void PointSize(float size) override
    {
        if (!pointSizeSet || size != pointSize)
            target->PointSize(size);
        pointSize = size;
        pointSizeSet = true;
    }
    void LineWidth(float width) override
    {
        if (!lineWidthSet || width != lineWidth)
            target->LineWidth(width);
        lineWidth = width;
        lineWidthSet = true;
    }
    void LineStipple(int factor, unsigned short pattern) override { target->LineStipple(factor, pattern); }
    void EnableLineStipple(bool on) override { target->EnableLineStipple(on); }
    void EnableDepthTest(bool on) override { target->EnableDepthTest(on); }
    void Color3f(float r, float g, float b) override
    {
        if (ownColours)
        {
            target->Color3f(r, g, b);
            overlayColourSet = false;
        }
        else
            UseOverlayColour();
    }
    void Color4f(float r, float g, float b, float a) override
    {
        if (ownColours)
        {
            target->Color4f(r, g, b, a);
            overlayColourSet = false;
        }
        else
            UseOverlayColour();
    }
    void PushMatrix() override { target->PushMatrix(); }
    void PopMatrix() override { target->PopMatrix(); }
    void Translatef(float x, float y, float z) override { target->Translatef(x, y, z); }
    void Rotatef(float degrees, float x, float y, float z) override { target->Rotatef(degrees, x, y, z); }
    void MatrixMode(MatrixKind kind) override { target->MatrixMode(kind); }
    void LoadIdentity() override { target->LoadIdentity(); }
    void MultMatrixf(const float matrix[16]) override { target->MultMatrixf(matrix); }
    void GetModelviewMatrix(float matrix[16]) override { target->GetModelviewMatrix(matrix); }
    void GetProjectionMatrix(float matrix[16]) override { target->GetProjectionMatrix(matrix); }
    void LoadMatrixf(const float matrix[16]) override { target->LoadMatrixf(matrix); }
    void Viewport(int x, int y, int width, int height) override { target->Viewport(x, y, width, height); }
    void GetViewport(int viewport[4]) override { target->GetViewport(viewport); }
    void Begin(Primitive primitive) override { target->Begin(primitive); }
    void Vertex3f(float x, float y, float z) override { target->Vertex3f(x, y, z); }
    void End() override { target->End(); }
    void DrawMarble(Marble kind, float x, float y, float z) override { target->DrawMarble(kind, x, y, z); }
    void TexCoord2f(float s, float t) override { target->TexCoord2f(s, t); }
    unsigned NewTexture2D(int width, int height, const unsigned char* pixels, bool withAlpha) override
    {
        return target->NewTexture2D(width, height, pixels, withAlpha);
    }
    void DeleteTexture(unsigned name) override { target->DeleteTexture(name); }
    void BeginTexture(unsigned name) override { target->BeginTexture(name); }
    void EndTexture() override { target->EndTexture(); }
    void EnableAlphaTest(bool on, float reference) override { target->EnableAlphaTest(on, reference); }
    void PolygonModeFill() override { target->PolygonModeFill(); }
    void EnableLighting(bool on) override { target->EnableLighting(on); }

    // While on, the colours drawn with are passed on as they are.
    void KeepOwnColours(bool on) { ownColours = on; }

private:
    void UseOverlayColour()
    {
        if (overlayColourSet)
            return;
        target->Color4f(colour[0], colour[1], colour[2], colour[3]);
        overlayColourSet = true;
    }

    float colour[4];
    bool ownColours = false;
    bool overlayColourSet = false;
    float lineWidth = 0.0f;
    bool lineWidthSet = false;
    float pointSize = 0.0f;
    bool pointSizeSet = false;
    GlCalls* target;
    GlCalls* previous = nullptr;
};
} // namespace toolcanvasusage_detail

ToolCanvasUsageMapping::ToolCanvasUsageMapping()
    : Tool(false), setList(DrillSetListSingleton::Instance()), performerList(PerformerListSingleton::Instance())
{
}

ToolPanel* ToolCanvasUsageMapping::CreateToolPanel(wxWindow* parent)
{
    auto* created = AdoptPanel(new ToolCUMPanel(parent), this);
    UpdateToolDisplay();
    return created;
}

void ToolCanvasUsageMapping::Draw(int glRenderMode)
{
    if (glRenderMode != GlCalls::kRenderMode)
        return;
    int currentSubset = 0;
    const int currentSet = setList->GetCurrentSet(&currentSubset);
    // The walk from the first subset stops on reaching the current one; at the first subset it
    // never does, and the whole drill's paths (every subset's but the last) are the map.
    const int total = setList->GetTotalNumberOfSubsets();
    int set = 1;
    int subset = 0;
    toolcanvasusage_detail::OverlayPen pen(40.0f, 40.0f, 40.0f, 0.5f);
    for (int counter = 1; counter < total; ++counter)
    {
        // The performers who have the subset, in the roster's order.
        for (const std::shared_ptr<Performer>& performer : performerList->GetPerformers())
        {
            if (!performer || set > performer->GetNumberOfSets())
                continue;
            PerformerSetData* data = performer->GetSetData(set);
            MotionControl* motion = data != nullptr ? data->GetMotionControl() : nullptr;
            if (motion == nullptr || !motion->FindSubset(subset, nullptr))
                continue;
            // The set's paths as the motion control draws them, every motion object but the
            // subholds; a multi-part move keeps its parts' own colours.
            for (const std::shared_ptr<MotionObject>& object : motion->GetMotionObjects())
            {
                if (object->IsSubhold())
                    continue;
                pen.KeepOwnColours(dynamic_cast<const MOMulti*>(object.get()) != nullptr);
                object->Draw(GlCalls::kRenderMode, false);
            }
        }
        setList->GetNextSubset(set, subset, &set, &subset);
        if (set == currentSet && subset == currentSubset)
            break;
    }
}
