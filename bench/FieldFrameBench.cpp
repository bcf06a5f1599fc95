// One frame of the empty college field at 1024 x 768 in the 2-D (702) and 3-D (701) views: the
// field view's own display pass (sky box, field list with grid and markings, overlays, venue and
// buffer swap) on Mesa under Xvfb; and the 3-D frame again with 100 textured props on the field, to
// set against the empty one. Run it as: xvfb-run -a -s "-screen 0 1280x1024x24" tremolan_bench
// --benchmark_filter=FieldFrame
#include <functional>

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "models/props/Prop.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

#include "FieldViewBench.h"

namespace
{
class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

namespace
{
using field_view_bench::FieldView;

// Times whole frames in the view type, the camera on the field's centre; false without a display.
bool TimeFrames(benchmark::State& state, int viewType, const std::function<void()>& prepare = {})
{
    GL_Window* window = FieldView();
    if (window == nullptr)
    {
        state.SkipWithError("no display");
        return false;
    }
    if (prepare)
        prepare();
    window->SetViewType(viewType);
    window->GetCamera().CenterOnField();
    window->display();
    glFinish();
    for (auto _ : state)
    {
        window->display();
        glFinish();
    }
    return true;
}

void FieldFrame(benchmark::State& state)
{
    if (TimeFrames(state, static_cast<int>(state.range(0))))
        state.SetLabel(state.range(0) == Camera::kPerspective ? "3D view" : "2D view");
}

// 100 prop performers spread over the field, boxes and cut-outs with a 128-pixel image on every
// face (each face its own texture, made from one of four pictures).
void PlaceTexturedProps()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->ClearSetList();
    setList->AddNewSet(8, -1, false, true);
    setList->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->Reset();
    roster->SetDrawProps(true);
    std::vector<wxImage> images;
    for (int k = 0; k < 4; ++k)
    {
        wxImage image(128, 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                image.SetRGB(x, y, static_cast<unsigned char>(x * 2 + k * 40), static_cast<unsigned char>(y * 2),
                             static_cast<unsigned char>(((x / 16 + y / 16) % 2) * 200));
        images.push_back(image);
    }
    for (int i = 0; i < 100; ++i)
    {
        const float x = static_cast<float>(i % 20) * 1.6f - 15.0f;
        const float y = static_cast<float>(i / 20) * 2.5f - 5.0f;
        std::shared_ptr<Performer> performer = roster->CreatePerformer(x, y, wxS("James"));
        auto* prop = new Prop();
        prop->SetType(i % 4 == 3 ? kPropCutout : kPropBox, true);
        prop->SetSize(VECTOR3(0.5f, 0.3f, 0.4f));
        prop->SetAngle(static_cast<float>(i * 13 % 90));
        for (int face = 0; face < Prop::kFaces; ++face)
        {
            prop->SetFaceImage(images[static_cast<std::size_t>((i + face) % 4)], face);
            prop->SetFaceEnabled(face, true);
        }
        performer->SetProp(prop);
    }
    roster->UpdatePropsThenPerformers();
}

void FieldFrameWithProps(benchmark::State& state)
{
    if (TimeFrames(state, Camera::kPerspective, PlaceTexturedProps))
        state.SetLabel("3D view, 100 textured props");
    PerformerListSingleton::Instance()->Reset();
}
} // namespace

BENCHMARK(FieldFrameWithProps)->Unit(benchmark::kMillisecond);
BENCHMARK(FieldFrame)->Arg(Camera::kTopView)->Arg(Camera::kPerspective)->Unit(benchmark::kMillisecond);
