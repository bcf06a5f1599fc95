// The field view's whole 3-D frame during playback with a band of full figures (1024 x 768, Mesa
// under Xvfb): the playback step (every performer placed and its figure's animation advanced)
// followed by the frame drawn and finished, with 0, 100 and 1,000 performers in blocks that move
// together (BandDrill.h; every eighth block a colour guard), each figure in its default uniform
// with its default instrument or flag, the view's default display settings for the 3-D view.
// The show clock advances 33 ms a frame, as in video capture, so that every run does the same
// work whatever its frame rate. Counters: "allocs/frame" (operator-new allocations of a frame,
// which must not grow with the performers; the frames where a block changes its step make the
// figure's animation cycles anew) and "allocs_fewest" (those of the frame that made fewest) and "ratio_to_field", the frame against the empty 3-D
// field's frame drawn as FieldFrame/701 draws it, measured in the same run; "cpu_ratio_to_field"
// is the same ratio of the processor time the whole process (GL's rasteriser threads included)
// spends on a frame, which waiting for a busy machine's processors does not swell.
// Figure3DFrameScattered/1000 is the same frame for a band whose every performer takes a step of
// its own (SpreadDrill.h), so that no two figures share a pose: the frame's cost when nothing
// marches in step. Figure3DFrameUnshared/N is the frame with the figures' skin sharing switched
// off, every figure skinned and its arrays handed to GL on each draw: the frame as it was before
// the sharing, measured beside it. Figure3DFrameBackFaceCulling/N also leaves out the hidden back
// faces of the figures' closed opaque parts, which the field view does not (it changes a few pixels
// on the figures' outlines).
// Run it as: xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c 6,7 tremolan_bench
//   --benchmark_filter='FieldFrame/701|Figure3DFrame'
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FieldViewBench.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "models/FigureSkinCache.h"
#include "models/ModelControl.h"
#include "support/BandDrill.h"
#include "support/SpreadDrill.h"
#include "frame/PanelMain.h"
#include "view/Gui.h"

namespace figure_3d_frame_bench
{
constexpr int kSets = 20;
constexpr float kTempo = 160.0f;
constexpr std::int64_t kFrameMs = 33;

// The processor time of the whole process, every thread, in milliseconds.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double FrameMs(GL_Window* window)
{
    const auto start = std::chrono::steady_clock::now();
    window->display();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The empty 3-D field's frame as FieldFrame/701 draws it (the roster empty, the camera on the
// field's centre), the mean of 40 frames; cpuMs is the process's processor time of a frame.
double EmptyFieldMs(GL_Window* window, double& cpuMs)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->ClearSetList();
    setList->AddNewSet(8, -1, false, true);
    setList->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton::Instance()->Reset();
    window->SetViewType(Camera::kPerspective);
    window->GetCamera().CenterOnField();
    FrameMs(window);
    double total = 0.0;
    const double cpuStart = ProcessCpuMs();
    for (int i = 0; i < 40; ++i)
        total += FrameMs(window);
    cpuMs = (ProcessCpuMs() - cpuStart) / 40.0;
    return total / 40.0;
}

void TimePlayback(benchmark::State& state, const std::function<void(int)>& buildDrill, bool shareSkins = true,
                  bool backFaceCulling = false)
{
    GL_Window* window = field_view_bench::FieldView();
    auto* panel = window ? dynamic_cast<PanelMain*>(window->GetParent()) : nullptr;
    if (panel == nullptr)
    {
        state.SkipWithError("no display");
        return;
    }
    double emptyCpuMs = 0.0;
    const double emptyMs = EmptyFieldMs(window, emptyCpuMs);
    ModelControl* figures = GetGui()->GetModelControl();
    figures->SetSkinSharing(shareSkins);
    figures->GetSkinCache().SetBackFaceCulling(backFaceCulling);
    const int performers = static_cast<int>(state.range(0));
    // The 3-D view as the user switches to it: its own display settings (full figures).
    panel->SetViewMode(Camera::kPerspective);
    buildDrill(performers);
    window->GetCamera().CenterOnField();

    std::int64_t clock = 1000000;
    PerformerListSingleton::SetWallClock([&clock] { return clock; });
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    auto step = [&]
    {
        if (!roster->IsPlaying())
        {
            setList->SetCurrentSetAndCount(1, 0);
            roster->StartPlayback();
        }
        clock += kFrameMs;
        roster->update(clock, false);
        window->display();
        glFinish();
    };
    // The first frames load what the figures wear and grow the buffers.
    for (int i = 0; i < 5; ++i)
        step();
    long allocations = 0;
    long fewestAllocations = -1;
    double totalMs = 0.0;
    double totalCpuMs = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        const long before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuMs();
        step();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        totalCpuMs += ProcessCpuMs() - cpuStart;
        const long made = bench::Allocations() - before;
        allocations += made;
        fewestAllocations = fewestAllocations < 0 ? made : std::min(fewestAllocations, made);
        ++frames;
    }
    roster->StopPlayback();
    PerformerListSingleton::SetWallClock(nullptr);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocs_fewest"] = static_cast<double>(fewestAllocations);
    state.counters["empty_field_ms"] = emptyMs;
    state.counters["ratio_to_field"] = frames > 0 ? totalMs / static_cast<double>(frames) / emptyMs : 0.0;
    state.counters["cpu_ratio_to_field"] =
        frames > 0 && emptyCpuMs > 0.0 ? totalCpuMs / static_cast<double>(frames) / emptyCpuMs : 0.0;
    state.SetLabel(std::to_string(performers) + " performers, 3D view, full figures, playing");
    if (shareSkins)
    {
        const FigureSkinCache& skins = figures->GetSkinCache();
        const long lookups = skins.GetHits() + skins.GetMisses();
        state.counters["skins/frame"] = benchmark::Counter(static_cast<double>(skins.GetMisses()) /
                                                           static_cast<double>(frames + 5));
        state.counters["shared"] = lookups > 0 ? static_cast<double>(skins.GetHits()) / static_cast<double>(lookups) : 0.0;
        state.counters["culled_draws"] = static_cast<double>(skins.GetBackFaceCulledDraws());
    }
    figures->GetSkinCache().SetBackFaceCulling(false);
    figures->SetSkinSharing(true);
    roster->Reset();
    panel->SetViewMode(Camera::kTopView);
}

void Figure3DFrame(benchmark::State& state)
{
    TimePlayback(state, [](int performers) { zeq::test::BuildMarchingBand(kSets, performers, kTempo); });
}

void Figure3DFrameUnshared(benchmark::State& state)
{
    TimePlayback(
        state, [](int performers) { zeq::test::BuildMarchingBand(kSets, performers, kTempo); }, false);
}

void Figure3DFrameBackFaceCulling(benchmark::State& state)
{
    TimePlayback(
        state, [](int performers) { zeq::test::BuildMarchingBand(kSets, performers, kTempo); }, true, true);
}

void Figure3DFrameScattered(benchmark::State& state)
{
    TimePlayback(state, [](int performers) { zeq::test::BuildSpreadDrill(kSets, performers, kTempo); });
}

BENCHMARK(Figure3DFrame)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Figure3DFrameUnshared)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Figure3DFrameBackFaceCulling)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Figure3DFrameScattered)->Arg(1000)->Unit(benchmark::kMillisecond);
} // namespace figure_3d_frame_bench
