// Playback places every performer along its path on every update: the cost of rebuilding a curved
// path after an edit and of sampling positions and directions along it.
#include <cmath>

#include <benchmark/benchmark.h>

#include "foundation/Bezier.h"

namespace
{
// Eleven nodes on a wave, joined by ten curved segments with automatic handles.
Bezier BenchWavePath()
{
    std::vector<VECTOR3*> points;
    for (int i = 0; i <= 10; ++i)
        points.push_back(new VECTOR3(static_cast<float>(i) * 2.0f, std::sin(static_cast<float>(i)) * 3.0f, 0.0f));
    Bezier path(static_cast<int>(points.size()), points);
    path.SetAllSegmentTypes(BezierPart::kCurved);
    return path;
}

void BM_BezierRecalculateTenCurves(benchmark::State& state)
{
    Bezier path = BenchWavePath();
    for (auto _ : state)
    {
        path.RecalculatePath();
        benchmark::DoNotOptimize(path.GetLength());
    }
}
BENCHMARK(BM_BezierRecalculateTenCurves);

void BM_BezierSampleTenCurves(benchmark::State& state)
{
    const Bezier path = BenchWavePath();
    float percent = 0.0f;
    for (auto _ : state)
    {
        percent += 0.000613f;
        if (percent > 1.0f)
            percent -= 1.0f;
        benchmark::DoNotOptimize(path.GetPointAt(percent));
        benchmark::DoNotOptimize(path.GetAngleAt(percent));
    }
}
BENCHMARK(BM_BezierSampleTenCurves);

// One update of 200 performers on paths of this shape.
void BM_BezierPlaybackUpdate200(benchmark::State& state)
{
    const Bezier path = BenchWavePath();
    float percent = 0.0f;
    for (auto _ : state)
    {
        percent = std::fmod(percent + 0.01f, 1.0f);
        for (int performer = 0; performer < 200; ++performer)
        {
            const float at = std::fmod(percent + static_cast<float>(performer) * 0.003f, 1.0f);
            benchmark::DoNotOptimize(path.GetPointAt(at));
            benchmark::DoNotOptimize(path.GetAngleAt(at));
        }
    }
}
BENCHMARK(BM_BezierPlaybackUpdate200);
} // namespace
