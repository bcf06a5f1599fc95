// Draws the field view's frame inside a timed step and keeps the wait for it out of the step's
// time: the drawing commands are issued while the step is timed; the flush that hands them to the
// rasteriser, the wait for it to finish and the buffer swap that shows the frame run with the
// timers paused, and their average goes into the "frame wait ms" counter. On Mesa's software rasteriser that wait is the
// cost of any redraw of the view (the FieldFrame benchmarks time it alone).
#pragma once

#include <chrono>

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "view/GL_Window.h"

namespace zeq::bench
{
class FrameWait
{
public:
    explicit FrameWait(benchmark::State& state) : state(state) {}
    ~FrameWait()
    {
        if (frames > 0)
            state.counters["frame wait ms"] = waited.count() / static_cast<double>(frames);
    }
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;

    void DrawAndShow(GL_Window* view)
    {
        const bool drawn = view->RenderWithoutShowing();
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        glFlush();
        if (drawn)
            view->SwapBuffers();
        glFinish();
        waited += std::chrono::steady_clock::now() - start;
        ++frames;
        state.ResumeTiming();
    }

private:
    benchmark::State& state;
    std::chrono::duration<double, std::milli> waited{0};
    long frames = 0;
};
} // namespace zeq::bench
