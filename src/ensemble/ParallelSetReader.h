// Reads the set data of a roster's performers from its JSON on a few worker threads, while the
// thread that owns the roster takes the sets performer by performer in file order. What a read
// logs is kept and written by the taking thread when it takes that performer, and what a read
// throws is thrown there, so the result, the messages and their order are those of reading the
// performers one after the other. The workers touch only the JSON, the set list's counts and the
// query they are given; equipment names are looked up on the taking thread while it waits.
//
// The JSON and the set list must stay as they are until the reader is stopped or destroyed, which
// joins the workers.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <wx/string.h>

#include "drill/Performer.h"
#include "foundation/Json.h"
#include "platform/Log.h"

class SetListQuery;

class ParallelSetReader
{
public:
    // Fewer performers than this are read on the taking thread alone.
    static constexpr std::size_t kFewestPerformers = 64;
    // The name the workers run under.
    static constexpr const char* kThreadName = "set reader";

    // Starts workers for the performers (element i of performers with element i of positions)
    // when there are enough of them and more than one processor to run them; Started tells. The
    // set data of a roster before is destroyed, by the workers between their reads when they run,
    // else at once.
    ParallelSetReader(const zeq::json::Value& performers, const zeq::json::Value& positions, SetListQuery* query,
                      Performer::SetDataList retired = Performer::SetDataList());
    ~ParallelSetReader();
    ParallelSetReader(const ParallelSetReader&) = delete;
    ParallelSetReader& operator=(const ParallelSetReader&) = delete;

    bool Started() const { return !workers.empty(); }
    // The number of workers that would read that many performers here; 0 when none pays.
    static unsigned WorkersFor(std::size_t performers);

    // The sets of performer i (one whose both elements are objects), once read; writes what the
    // read logged first, and throws what it threw. Each performer is taken once, in increasing order.
    Performer::SetDataList Take(std::size_t i);
    // Stops the workers and joins them; what was read and not taken goes.
    void Stop();

    // Used by the workers.
    int LookUpEquipment(const wxString& name);

private:
    struct Slot
    {
        Performer::SetDataList sets;
        std::exception_ptr error;
        std::vector<zeq::log::Record> messages;
    };

    const zeq::json::Value& performers;
    const zeq::json::Value& positions;
    SetListQuery* query;
    std::size_t count;
    std::size_t chunkSize = 1;
    std::size_t chunkCount = 0;
    std::vector<Slot> slots;
    Performer::SetDataList retired;
    std::size_t retiredPerChunk = 0;
    std::unique_ptr<std::atomic<bool>[]> chunkDone;
    std::atomic<std::size_t> nextChunk {0};
    std::atomic<bool> stopping {false};
    zeq::log::Capture capture;

    // Guards the equipment names and the waits of both sides.
    std::mutex mutex;
    std::condition_variable takerWake;
    std::condition_variable workerWake;
    std::map<wxString, int> equipment;
    std::vector<wxString> equipmentAsked;

    std::vector<std::thread> workers;

    void prv_Work();
    void prv_ReadOne(std::size_t i);
    // Looks up the names the workers asked for; called by the taking thread with the mutex held.
    void prv_AnswerEquipment();
};
