// Painting the print-layout page of a 1,000-performer drill at 1291 x 1000 on a graphics context
// over a memory bitmap, as the screen paints it on every hover motion: with the grid cache valid,
// and with the cache drawn again each time. Label layouts are kept between paints. Run it under Xvfb:
// xvfb-run -a -s "-screen 0 1600x1200x24" tremolan_bench --benchmark_filter=DrillPanel
#include <filesystem>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "frame/FrameWindowServices.h"
#include "platform/TextLayoutCache.h"
#include "print/DrillPanel.h"

namespace drillpanel_bench
{
const wxSize kPage(1291, 1000);

// A shown page over a drill of one set with 1,000 performers spread over the field.
DrillPanel* Page()
{
    static DrillPanel* page = nullptr;
    static bool tried = false;
    if (tried)
        return page;
    tried = true;
    if (!wxTheApp)
    {
        int argc = 1;
        char name[] = "tremolan_bench";
        char* argv[] = {name, nullptr};
        if (!wxEntryStart(argc, argv))
            return nullptr;
        wxTheApp->CallOnInit();
    }
    wxInitAllImageHandlers();
    std::filesystem::current_path(TREMOLAN_CONTENT_DIR);
    static FrameWindowServices services;
    WindowServices::Install(&services);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->ClearSetList();
    sets->AddNewSet(16, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->Reset();
    for (int i = 0; i < 1000; ++i)
        roster->CreatePerformer(-17.0f + 0.85f * static_cast<float>(i % 40), -7.5f + 0.6f * static_cast<float>(i / 40),
                                "James");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxDefaultSize);
    page = new DrillPanel(frame);
    frame->SetClientSize(kPage);
    page->SetSize(kPage);
    frame->Show();
    page->SetDrillSet(-1);
    page->ResetPageView();
    GetCurrentDisplaySettings().SetShowGrid(true);
    return page;
}

void Paint(DrillPanel* page, wxBitmap& bitmap)
{
    wxMemoryDC memory(bitmap);
    wxGCDC dc(memory);
    page->DrawDrillPage(dc, nullptr);
}

void DrillPanelHoverPaint(benchmark::State& state)
{
    DrillPanel* page = Page();
    if (!page || page->GetClientSize() != kPage)
    {
        state.SkipWithError("no display, or the page is not 1291 x 1000");
        return;
    }
    wxBitmap bitmap(kPage);
    Paint(page, bitmap);
    const int renders = page->GetGridCacheRenders();
    const size_t shaped = TextLayoutCache::GetShapedCount();
    for (auto _ : state)
        Paint(page, bitmap);
    state.counters["cacheRebuilds"] = page->GetGridCacheRenders() - renders;
    // Labels shaped again after the first paint: none while the font and the scale hold.
    state.counters["labelsShaped"] = static_cast<double>(TextLayoutCache::GetShapedCount() - shaped);
}
BENCHMARK(DrillPanelHoverPaint)->Unit(benchmark::kMillisecond);

void DrillPanelCacheRebuildPaint(benchmark::State& state)
{
    DrillPanel* page = Page();
    if (!page || page->GetClientSize() != kPage)
    {
        state.SkipWithError("no display, or the page is not 1291 x 1000");
        return;
    }
    wxBitmap bitmap(kPage);
    for (auto _ : state)
    {
        page->InvalidateGridCache();
        Paint(page, bitmap);
    }
}
BENCHMARK(DrillPanelCacheRebuildPaint)->Unit(benchmark::kMillisecond);
} // namespace drillpanel_bench

namespace drillpanel_bench
{
// The same paint with every performer hidden: the page's own share of the paint.
void DrillPanelHoverPaintWithoutPerformers(benchmark::State& state)
{
    DrillPanel* page = Page();
    if (!page || page->GetClientSize() != kPage)
    {
        state.SkipWithError("no display, or the page is not 1291 x 1000");
        return;
    }
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        performer->SetShown(false);
    wxBitmap bitmap(kPage);
    Paint(page, bitmap);
    for (auto _ : state)
        Paint(page, bitmap);
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        performer->SetShown(true);
}
BENCHMARK(DrillPanelHoverPaintWithoutPerformers)->Unit(benchmark::kMillisecond);
} // namespace drillpanel_bench
