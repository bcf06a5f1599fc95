/*
 * Runs a RapidJSON parse on a worker thread while the calling thread shows progress and listens
 * for a cancel. ParseWithProgress creates the worker, whose Entry calls Parse and then signals
 * done; the caller polls that signal and joins. Parse is also the fallback on the calling thread
 * when no worker starts, so both ways set failed by the same rules.
 */
#include "document/ThreadJsonParseRapid.h"

#include <algorithm>
#include <chrono>

#include <rapidjson/reader.h>
#include <wx/intl.h>
#include <wx/stopwatch.h>
#include <wx/stream.h>
#include <wx/utils.h>

#include "document/CancellableHandlerRapid.h"
#include "document/ThreadedInputRapid.h"
#include "platform/Log.h"

ThreadJsonParseRapid::ThreadJsonParseRapid(wxInputStream* stream, rapidjson::Document* document,
                                           const std::atomic<bool>* cancel, int* failed)
    : wxThread(wxTHREAD_JOINABLE), stream(stream), document(document), cancel(cancel), failed(failed)
{
}

wxThread::ExitCode ThreadJsonParseRapid::Entry()
{
    document->SetObject();
    Parse(*stream, *document, cancel, *failed);
    {
        // Setting done under the mutex keeps the wake-up from falling between the waiter's test of
        // done and its sleep.
        std::lock_guard<std::mutex> lock(doneMutex);
        done = true;
    }
    doneSignal.notify_all();
    return static_cast<ExitCode>(nullptr);
}

void ThreadJsonParseRapid::Parse(wxInputStream& stream, rapidjson::Document& document,
                                 const std::atomic<bool>* cancel, int& failed)
{
    bool error = true;
    try
    {
        CancellableHandlerRapid handler(cancel, document);
        // The stream is read (and inflated) ahead on a thread of its own while this one parses.
        ThreadedInputRapid input(&stream, cancel);
        // ParseStream must run first, since Whole only holds once the characters have been read to
        // their end. Leaving this block also destroys input, which joins its reading thread, so
        // the stream is idle again when Parse returns.
        error = !handler.ParseStream(input) || !input.Whole();
    }
    catch (...)
    {
        error = true;
    }
    // A set cancel flag counts as failure even if the text had just parsed completely.
    failed = (error || (cancel && cancel->load(std::memory_order_relaxed))) ? 1 : 0;
}

bool ThreadJsonParseRapid::prv_WaitDone(long ms)
{
    std::unique_lock<std::mutex> lock(doneMutex);
    return doneSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done; });
}

long ThreadJsonParseRapid::ExpectedParseMs(long long length)
{
    // For example, 20 MiB gives 20 * 15 = 300, so 30000 ms; 1 MiB gives 15, raised to 100, so
    // 10000 ms.
    double estimate = length > 0 ? static_cast<double>(length) / 1048576.0 * 15.0 : 100.0;
    estimate = std::max(estimate, 100.0);
    return static_cast<long>(estimate * 100.0);
}

int ThreadJsonParseRapid::ProgressValue(int start, int end, long elapsedMs, long expectedMs)
{
    // With start 10, end 60 and 3000 of 30000 ms gone, percent is 10 and the bar stands at 15.
    // Past the expected time it rests at 57, so end is left for the final update.
    const long percent = std::min<long>(95, expectedMs > 0 ? elapsedMs * 100 / expectedMs : 95);
    return std::min(end, start + static_cast<int>((static_cast<long long>(end - start) * percent) / 100));
}

bool ThreadJsonParseRapid::ParseWithProgress(wxInputStream& stream, rapidjson::Document& document,
                                             std::atomic<bool>& cancel, int& failed, int start, int end,
                                             const Update& update)
{
    // The length is asked before the worker starts, because the stream is the worker's from then
    // on.
    const long expected = ExpectedParseMs(static_cast<long long>(stream.GetLength()));
    auto* thread = new ThreadJsonParseRapid(&stream, &document, &cancel, &failed);
    bool parseHere = false;
    if (thread->Create() != wxTHREAD_NO_ERROR)
    {
        ZLOG_STATUS("DrillFrame::LoadDrlxRapid", "DrillFrame::LoadDrlxRapid - create thread failed");
        delete thread;
        ZLOG_WARNING("DrillFrame::LoadDrlxRapid", "Failed to create parsing thread, parsing synchronously");
        parseHere = true;
    }
    else
    {
        ZLOG_STATUS("DrillFrame::LoadDrlxRapid", "DrillFrame::LoadDrlxRapid - create thread success");
        if (thread->Run() != wxTHREAD_NO_ERROR)
        {
            delete thread;
            ZLOG_WARNING("DrillFrame::LoadDrlxRapid", "Failed to start parsing thread, parsing synchronously");
            parseHere = true;
        }
    }

    if (parseHere)
        Parse(stream, document, &cancel, failed);
    else
    {
        wxStopWatch clock;
        // The first wake shows the parse under way (and hears a Cancel); then every 100 ms.
        long last = -100;
        bool stopped = false;
        // Wakes every 10 ms, or as soon as the parse is over.
        while (!thread->prv_WaitDone(10) && thread->IsRunning())
        {
            const long now = clock.Time();
            if (now - last < 100)
                continue;
            if (!update(ProgressValue(start, end, now, expected), _("Parsing drill file (interruptible)...")))
            {
                // The handler stops at its next event; the join waits for that.
                cancel.store(true, std::memory_order_relaxed);
                stopped = true;
                break;
            }
            last = now;
        }
        // The worker holds pointers to the caller's stream, document and flags, so it is joined on
        // a cancel too.
        thread->Wait();
        delete thread;
        if (stopped)
            return false;
    }
    // The parse is over here, so a cancel at this point no longer changes failed; the false result
    // reports it.
    if (!update(end, _("Parsing drill file...")))
    {
        cancel.store(true, std::memory_order_relaxed);
        return false;
    }
    return true;
}
