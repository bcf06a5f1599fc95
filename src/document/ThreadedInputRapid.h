// A character source for RapidJSON's reader whose bytes are read (for a zip entry: inflated and
// checked) by a thread of its own, ahead of the parse, into a small ring of blocks: the read and the
// parse overlap, and no more than the ring is held at once. When no thread can be started the
// blocks are read on the parsing thread as they are needed.
//
// A source that fails (a read error, a damaged or truncated entry, a wrong checksum) ends the
// characters as its end would; Whole() then answers false, so the parse of a text that happened to
// be complete before the damage still fails. The reading thread is stopped and joined by the
// destructor, whatever the parse did.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>

class wxInputStream;

class ThreadedInputRapid
{
public:
    using Ch = char;
    static constexpr std::size_t kBlockSize = std::size_t {256} << 10;
    static constexpr std::size_t kBlocks = 8;

    // The source is not owned and is read only by the reading thread until the destructor has
    // joined it. Once the cancel flag (may be null) is set, the characters end at the next block.
    explicit ThreadedInputRapid(wxInputStream* source, const std::atomic<bool>* cancel = nullptr);
    ~ThreadedInputRapid();
    ThreadedInputRapid(const ThreadedInputRapid&) = delete;
    ThreadedInputRapid& operator=(const ThreadedInputRapid&) = delete;

    // The next byte, or 0 at the end.
    Ch Peek() const { return *cursor; }
    // The next byte, consumed; 0 (nothing consumed) at the end.
    Ch Take()
    {
        const Ch c = *cursor;
        if (++cursor == limit)
            prv_Next();
        return c;
    }
    // The offset of the next byte in the source.
    std::size_t Tell() const { return consumedBefore + static_cast<std::size_t>(cursor - begin); }

    // Every byte of the source has been taken and the source ended without an error.
    bool Whole() const { return ended && !failed; }

    // Output is not provided.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    struct Block
    {
        std::unique_ptr<Ch[]> bytes;
        std::size_t count = 0;
    };

    // Hands the block just used back to the reader and moves to the next one, or to the end.
    void prv_Next();
    // The reading thread: fills free blocks in ring order until the source ends or it is stopped.
    void prv_ReadAhead();
    // Fills one block from the source; false once the source has ended (that block may hold bytes).
    bool prv_Fill(Block& block, bool& error);

    wxInputStream* source;
    const std::atomic<bool>* cancel;
    Block blocks[kBlocks];

    // The consumer's side: the block being read and where.
    const Ch* begin;
    const Ch* cursor;
    const Ch* limit;
    std::size_t consumedBefore = 0;
    std::size_t current = 0;
    bool holding = false;
    bool ended = false;
    bool failed = false;

    // Shared with the reading thread.
    std::mutex mutex;
    std::condition_variable filledOne;
    std::condition_variable freedOne;
    std::size_t filled = 0;
    bool sourceEnded = false;
    bool sourceFailed = false;
    bool stop = false;

    // Without a reading thread, the consumer fills the blocks itself.
    bool threaded = false;
    std::thread reader;
};
