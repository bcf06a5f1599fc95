// Painting the timeline strip of a 100-set drill onto a memory context at the scales 0.03, 0.5 and
// 10 (the largest makes the drill far wider than any bitmap the display allows). Run it under Xvfb:
// xvfb-run -a tremolan_bench --benchmark_filter=TimelineStrip
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "drill/DrillSetListSingleton.h"
#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"

namespace timeline_strip_bench
{
// A shown timeline pane over a 100-set drill; made once for the program.
PanelTimeline* Pane()
{
    static PanelTimeline* panel = nullptr;
    if (panel)
        return panel;
    if (!wxTheApp)
    {
        int argc = 1;
        char name[] = "tremolan_bench";
        char* argv[] = {name, nullptr};
        if (!wxEntryStart(argc, argv))
            return nullptr;
        wxTheApp->CallOnInit();
    }
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->ClearSetList();
    for (int i = 0; i < 100; ++i)
        setList->AddNewSet(16, -1, false, true);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "strip", wxDefaultPosition, wxSize(1200, 260));
    panel = new PanelTimeline(frame);
    PanelTimeline::SetShown(panel);
    frame->Show();
    setList->SetCurrentSetAndCount(50, 0);
    return panel;
}

void StripPaint(benchmark::State& state, double scale)
{
    PanelTimeline* panel = Pane();
    if (!panel)
    {
        state.SkipWithError("no display");
        return;
    }
    panel->GetModel().SetScale(scale);
    panel->CalculateSetAndCount();
    const wxSize size(1050, 220);
    wxBitmap bitmap(size);
    for (auto _ : state)
    {
        wxMemoryDC dc(bitmap);
        panel->GetTimeline()->Render(dc, size);
        benchmark::DoNotOptimize(dc.GetPixel(10, 10, nullptr));
    }
    state.counters["contentWidth"] = panel->GetContentWidth();
}

BENCHMARK_CAPTURE(StripPaint, scale_0_03, 0.03)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StripPaint, scale_0_5, 0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StripPaint, scale_10, 10.0)->Unit(benchmark::kMicrosecond);
} // namespace timeline_strip_bench
