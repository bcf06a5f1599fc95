// A buffered character source over a toolkit input stream that RapidJSON's reader pulls from
// directly: 64 KiB blocks, bytes handed out one by one, the character 0 at the end.
#pragma once

#include <cstddef>
#include <memory>

class wxInputStream;

class WxInputStreamRapid
{
public:
    using Ch = char;
    static constexpr std::size_t kBufferSize = 65536;

    // The source is not owned; the first block is read at once.
    explicit WxInputStreamRapid(wxInputStream* source);
    ~WxInputStreamRapid();
    WxInputStreamRapid(const WxInputStreamRapid&) = delete;
    WxInputStreamRapid& operator=(const WxInputStreamRapid&) = delete;

    // The next byte, or 0 at the end.
    Ch Peek() const { return position < count ? buffer[position] : '\0'; }
    // The next byte, consumed; 0 (nothing consumed) at the end.
    Ch Take()
    {
        if (position == count)
            return '\0';
        const Ch c = buffer[position++];
        if (position == count)
            prv_Refill();
        return c;
    }
    // The offset of the next byte in the source.
    std::size_t Tell() const;

    // Output is not provided.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    void prv_Refill();

    wxInputStream* source;
    std::unique_ptr<Ch[]> buffer;
    std::size_t position = 0;
    std::size_t count = 0;
    // Bytes taken from the source before the current block.
    std::size_t consumedBefore = 0;
};
