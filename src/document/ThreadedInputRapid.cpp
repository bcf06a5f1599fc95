/*
 * Passes blocks from a reading thread to the parser through a ring. The reader fills a free block
 * and raises filled; prv_Next, called by the constructor and whenever Take uses up a block, lowers
 * it and moves on. The mutex guards only the counter and the end and stop flags: a block's bytes
 * belong to one side at a time, so they are read and written without it.
 */
#include "document/ThreadedInputRapid.h"

#include <system_error>

#include <wx/stream.h>

namespace threadedinput_detail
{
// Where the cursor rests once the source has ended: Peek reads the character 0 there.
const char kEnd[1] = {'\0'};
} // namespace threadedinput_detail

ThreadedInputRapid::ThreadedInputRapid(wxInputStream* source, const std::atomic<bool>* cancel)
    : source(source), cancel(cancel), begin(threadedinput_detail::kEnd), cursor(begin), limit(begin + 1)
{
    for (Block& block : blocks)
        block.bytes.reset(new Ch[kBlockSize]);
    if (source)
    {
        try
        {
            // The blocks must be allocated by now, as the thread starts filling them at once.
            reader = std::thread([this] { prv_ReadAhead(); });
            threaded = true;
        }
        catch (const std::system_error&)
        {
            threaded = false;
        }
    }
    // Waits for the first block or the end, so Peek has a character as soon as the object exists.
    prv_Next();
}

ThreadedInputRapid::~ThreadedInputRapid()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    freedOne.notify_all();
    // stop is tested only between blocks, so the join may wait for a fill under way.
    if (reader.joinable())
        reader.join();
}

bool ThreadedInputRapid::prv_Fill(Block& block, bool& error)
{
    block.count = 0;
    while (block.count < kBlockSize && source->IsOk())
    {
        source->Read(block.bytes.get() + block.count, kBlockSize - block.count);
        const std::size_t got = source->LastRead();
        if (got == 0)
            break;
        block.count += got;
    }
    const wxStreamError state = source->GetLastError();
    error = state != wxSTREAM_NO_ERROR && state != wxSTREAM_EOF;
    // A 600 KiB source gives blocks of 256, 256 and 88 KiB, the last with false. If the source
    // ends exactly on a block edge without reporting it yet, one more fill finds 0 bytes.
    return block.count == kBlockSize && state == wxSTREAM_NO_ERROR;
}

void ThreadedInputRapid::prv_ReadAhead()
{
    std::size_t next = 0;
    for (;;)
    {
        {
            std::unique_lock<std::mutex> lock(mutex);
            freedOne.wait(lock, [this] { return stop || filled < kBlocks; });
            if (stop)
                return;
        }
        // Filling runs outside the lock; this block is not counted in filled, so the consumer does
        // not touch it.
        bool error = false;
        bool more = false;
        try
        {
            more = prv_Fill(blocks[next], error);
        }
        catch (...)
        {
            error = true;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            // An empty last block is not counted, and the end is set under the same lock, so a
            // waiting consumer sees both together.
            if (blocks[next].count > 0)
                ++filled;
            if (!more)
            {
                sourceEnded = true;
                sourceFailed = error;
            }
        }
        filledOne.notify_one();
        if (!more)
            return;
        next = (next + 1) % kBlocks;
    }
}

void ThreadedInputRapid::prv_Next()
{
    if (ended)
    {
        // Taking at the end takes nothing.
        cursor = begin;
        return;
    }
    if (holding)
    {
        // Adding the finished block's size as the cursor returns to a block start keeps Tell
        // continuous.
        consumedBefore += static_cast<std::size_t>(limit - begin);
        holding = false;
        current = (current + 1) % kBlocks;
        if (threaded)
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                // The block counted as filled while it was being parsed, which kept the reader
                // from overwriting it.
                --filled;
            }
            freedOne.notify_one();
        }
    }
    bool available = false;
    if (cancel && cancel->load(std::memory_order_relaxed))
        failed = true;
    else if (threaded)
    {
        std::unique_lock<std::mutex> lock(mutex);
        filledOne.wait(lock, [this] { return filled > 0 || sourceEnded; });
        available = filled > 0;
        // The error is taken over only when no filled block is left, so bytes read before the
        // damage still reach the parser.
        if (!available)
            failed = sourceFailed;
    }
    else if (source && !sourceEnded)
    {
        bool error = false;
        if (!prv_Fill(blocks[current], error))
        {
            sourceEnded = true;
            failed = error;
        }
        available = blocks[current].count > 0;
    }
    if (!available)
    {
        ended = true;
        begin = cursor = threadedinput_detail::kEnd;
        limit = begin + 1;
        return;
    }
    const Block& block = blocks[current];
    holding = true;
    begin = cursor = block.bytes.get();
    limit = begin + block.count;
}
