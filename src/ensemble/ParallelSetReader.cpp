/*
 * Worker threads claim chunks of performers from an atomic counter and put each result in that
 * performer's own slot. Take waits for the chunk's done flag, then empties the slot. Workers that
 * need an equipment id block until the taking thread answers from inside Take, so that thread has
 * to keep calling Take or call Stop. One mutex serves both condition variables, and Take may be
 * used only while Started is true.
 */
#include "ensemble/ParallelSetReader.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <pthread.h>
#include <sched.h>

#include "drill/PerformerSetData.h"
#include "foundation/FigureServices.h"

namespace parallel_set_reader_detail
{
// The processors this process may run on.
unsigned UsableProcessors()
{
    // Counts the processors allowed, not those fitted: pinned to 2 of 16 gives 2. The fallback may
    // report 0, hence its minimum of 1.
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0)
        return static_cast<unsigned>(std::max(CPU_COUNT(&mask), 1));
    return std::max(std::thread::hardware_concurrency(), 1U);
}

// The figure services of a worker: equipment names are looked up through the reader (by the
// taking thread); nothing else reaches the figures from a worker.
class WorkerFigureServices : public FigureServices
{
public:
    explicit WorkerFigureServices(ParallelSetReader& reader) : reader(reader) {}
    int GetEquipmentTextureId(const wxString& name) override { return reader.LookUpEquipment(name); }

private:
    ParallelSetReader& reader;
};

// Uses the services on the calling thread for as long as it lives.
class ThreadServicesScope
{
public:
    explicit ThreadServicesScope(FigureServices& services) : previous(FigureServices::UseOnThisThread(&services)) {}
    ~ThreadServicesScope() { FigureServices::UseOnThisThread(previous); }
    ThreadServicesScope(const ThreadServicesScope&) = delete;
    ThreadServicesScope& operator=(const ThreadServicesScope&) = delete;

private:
    FigureServices* previous;
};
} // namespace parallel_set_reader_detail

// With 64 performers, 4 processors give 3 workers and 16 give the cap of 7; 63 performers give
// none.
unsigned ParallelSetReader::WorkersFor(std::size_t performers)
{
    if (performers < kFewestPerformers)
        return 0;
    const unsigned processors = parallel_set_reader_detail::UsableProcessors();
    if (processors < 2)
        return 0;
    // The taking thread builds the performers around the sets meanwhile, so it keeps a processor.
    return std::min(processors - 1, 7U);
}

ParallelSetReader::ParallelSetReader(const zeq::json::Value& performers, const zeq::json::Value& positions,
                                     SetListQuery* query, Performer::SetDataList retiredSets)
    : performers(performers),
      positions(positions),
      query(query),
      count(performers.IsArray() && positions.IsArray() ? std::min(performers.Size(), positions.Size()) : 0),
      retired(std::move(retiredSets))
{
    const unsigned workerCount = WorkersFor(count);
    if (workerCount == 0)
    {
        retired.clear();
        return;
    }
    // Chunks small enough that the first performers are ready soon and the last ones are shared out.
    chunkSize = std::clamp<std::size_t>(count / (workerCount * 8), 1, 16);
    // Both divisions round up. 200 performers and 3 workers give chunks of 200 / 24 = 8, so 25
    // chunks; 210 retired sets then make up to 9 per chunk.
    chunkCount = (count + chunkSize - 1) / chunkSize;
    retiredPerChunk = (retired.size() + chunkCount - 1) / chunkCount;
    // Sized before any thread starts and left so while they run, which lets workers write their
    // own slots without a lock.
    slots.resize(count);
    chunkDone = std::make_unique<std::atomic<bool>[]>(chunkCount);
    for (std::size_t c = 0; c < chunkCount; ++c)
        chunkDone[c].store(false, std::memory_order_relaxed);
    workers.reserve(workerCount);
    // If a thread cannot be started, Stop joins those already running and empties the list, so
    // Started returns false.
    try
    {
        for (unsigned w = 0; w < workerCount; ++w)
            workers.emplace_back([this] { prv_Work(); });
    }
    catch (const std::system_error&)
    {
        // Without the threads asked for, the performers are read on the taking thread.
        Stop();
    }
}

ParallelSetReader::~ParallelSetReader()
{
    Stop();
}

void ParallelSetReader::Stop()
{
    {
        // The flag is set under the mutex so that a worker between its test and its wait in
        // LookUpEquipment cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex);
        stopping.store(true, std::memory_order_relaxed);
    }
    workerWake.notify_all();
    // The slots may be cleared only after the joins, as a worker finishes its current performer
    // first.
    for (std::thread& worker : workers)
        worker.join();
    workers.clear();
    slots.clear();
    retired.clear();
}

void ParallelSetReader::prv_Work()
{
    pthread_setname_np(pthread_self(), kThreadName);
    zeq::log::Capture::Scope logScope(capture);
    parallel_set_reader_detail::WorkerFigureServices services(*this);
    // Declared after the services, so it is destroyed first and the thread stops using them before
    // they go.
    parallel_set_reader_detail::ThreadServicesScope servicesScope(services);
    for (;;)
    {
        // Each chunk number is handed out once. Relaxed order is enough because results are
        // published through chunkDone.
        const std::size_t chunk = nextChunk.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= chunkCount || stopping.load(std::memory_order_relaxed))
            break;
        // A share of the roster before goes first, so its memory is free for the reads.
        const std::size_t retiredEnd = std::min(retired.size(), (chunk + 1) * retiredPerChunk);
        for (std::size_t r = chunk * retiredPerChunk; r < retiredEnd; ++r)
            retired[r].reset();
        const std::size_t end = std::min(count, (chunk + 1) * chunkSize);
        for (std::size_t i = chunk * chunkSize; i < end && !stopping.load(std::memory_order_relaxed); ++i)
            prv_ReadOne(i);
        {
            // Holding the mutex keeps the flag from changing between the taker's test and its
            // wait, where the notification would be lost.
            std::lock_guard<std::mutex> lock(mutex);
            chunkDone[chunk].store(true, std::memory_order_release);
        }
        takerWake.notify_one();
    }
}

void ParallelSetReader::prv_ReadOne(std::size_t i)
{
    const auto index = static_cast<rapidjson::SizeType>(i);
    if (!performers[index].IsObject() || !positions[index].IsObject())
        return;
    Slot& slot = slots[i];
    // An exception leaving the thread function would end the program, so it is kept for Take to
    // rethrow.
    try
    {
        zeq::log::Capture::SetSink(&slot.messages);
        Performer::ReadSetsJsonRapid(positions[index], query, slot.sets);
    }
    catch (...)
    {
        slot.error = std::current_exception();
    }
    zeq::log::Capture::SetSink(nullptr);
}

int ParallelSetReader::LookUpEquipment(const wxString& name)
{
    // The loop tests again after every wake-up, which may have been for another name. The 0
    // returned on stopping does no lasting work, since Stop discards the slots.
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        const auto found = equipment.find(name);
        if (found != equipment.end())
            return found->second;
        if (stopping.load(std::memory_order_relaxed))
            return 0;
        if (std::find(equipmentAsked.begin(), equipmentAsked.end(), name) == equipmentAsked.end())
            equipmentAsked.push_back(name);
        takerWake.notify_one();
        workerWake.wait(lock);
    }
}

void ParallelSetReader::prv_AnswerEquipment()
{
    if (equipmentAsked.empty())
        return;
    // Runs on the taking thread, so this reaches its own figure services. Answers stay in the map,
    // and a name is looked up once.
    for (const wxString& name : equipmentAsked)
        equipment.emplace(name, GetFigureServices().GetEquipmentTextureId(name));
    equipmentAsked.clear();
    workerWake.notify_all();
}

Performer::SetDataList ParallelSetReader::Take(std::size_t i)
{
    const std::size_t chunk = i / chunkSize;
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;)
        {
            // Answered before each test of the flag, because the worker reading this very chunk
            // may be waiting for a name; sleeping first would block both sides.
            prv_AnswerEquipment();
            if (chunkDone[chunk].load(std::memory_order_acquire))
                break;
            takerWake.wait(lock);
        }
    }
    Slot& slot = slots[i];
    // Replayed before the rethrow, so a failed read still shows its messages.
    zeq::log::Capture::Replay(slot.messages);
    slot.messages = std::vector<zeq::log::Record>();
    if (slot.error)
    {
        slot.sets.clear();
        std::rethrow_exception(std::exchange(slot.error, nullptr));
    }
    return std::move(slot.sets);
}
