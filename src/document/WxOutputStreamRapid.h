// A buffered character sink over a toolkit output stream that RapidJSON's writer puts into
// directly: bytes gathered in 64 KiB blocks, each block written whole. A write the stream refused
// is remembered; nothing more is written after it.
#pragma once

#include <cstddef>
#include <memory>

class wxOutputStream;

class WxOutputStreamRapid
{
public:
    using Ch = char;
    static constexpr std::size_t kBufferSize = 65536;

    // The target is not owned.
    explicit WxOutputStreamRapid(wxOutputStream* target);
    ~WxOutputStreamRapid();
    WxOutputStreamRapid(const WxOutputStreamRapid&) = delete;
    WxOutputStreamRapid& operator=(const WxOutputStreamRapid&) = delete;

    void Put(Ch c)
    {
        if (count == kBufferSize)
            prv_WriteBlock();
        buffer[count++] = c;
    }
    // Writes what is gathered to the target.
    void Flush() { prv_WriteBlock(); }
    // False once the target has refused a write.
    bool IsOk() const { return ok; }

    // Input is not provided.
    Ch Peek() const { return '\0'; }
    Ch Take() { return '\0'; }
    std::size_t Tell() const { return 0; }
    Ch* PutBegin() { return nullptr; }
    std::size_t PutEnd(Ch*) { return 0; }

private:
    wxOutputStream* target;
    std::unique_ptr<Ch[]> buffer;
    std::size_t count = 0;
    bool ok = true;

    void prv_WriteBlock();
};
