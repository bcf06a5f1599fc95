// A joinable worker thread that parses one stream into one document while the GUI thread keeps a
// progress window alive, and the protocol by which the GUI thread drives it: it polls every 10 ms,
// moves the bar at most every 100 ms by the time the parse is expected to take (1.5 s per MiB, at
// least 10 s, never past 95 % of the parse's share), and stops the worker when the user cancels.
// When no worker can be started the parse runs on the GUI thread instead.
//
// The cancel flag is the one value both threads touch while the worker runs; the stream, the
// document and the verdict belong to the worker until the join.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include <rapidjson/document.h>
#include <wx/string.h>
#include <wx/thread.h>

class wxInputStream;

class ThreadJsonParseRapid : public wxThread
{
public:
    // Shows value and message in the progress window; false once the user asked to cancel (the
    // caller then also sets the cancel flag).
    using Update = std::function<bool(int value, const wxString& message)>;

    // None of the arguments is owned; the stream is positioned at its start by the caller.
    ThreadJsonParseRapid(wxInputStream* stream, rapidjson::Document* document, const std::atomic<bool>* cancel,
                         int* failed);

    // The parse of Entry on the calling thread: failed becomes 1 for a parse error or a cancel.
    static void Parse(wxInputStream& stream, rapidjson::Document& document, const std::atomic<bool>* cancel,
                      int& failed);

    // The background parse over the progress range [start, end]; false when the user cancelled
    // (the worker stopped and joined first). The verdict is in failed.
    static bool ParseWithProgress(wxInputStream& stream, rapidjson::Document& document, std::atomic<bool>& cancel,
                                  int& failed, int start, int end, const Update& update);

    // The expected parse time in ms for a stream of that length (-1 or 0 when unknown).
    static long ExpectedParseMs(long long length);
    // The bar value after elapsed ms of an expected parse time.
    static int ProgressValue(int start, int end, long elapsedMs, long expectedMs);

protected:
    ExitCode Entry() override;
    void OnExit() override {}

private:
    // Waits up to ms for Entry to finish its parse; true once it has.
    bool prv_WaitDone(long ms);

    wxInputStream* stream;
    rapidjson::Document* document;
    const std::atomic<bool>* cancel;
    int* failed;
    // Set by Entry once the parse is over, so that the GUI thread joins without waiting out a poll.
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
};
