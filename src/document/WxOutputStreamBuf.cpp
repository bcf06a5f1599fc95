/*
 * Gathers small writes in area and passes them to the stream in sync, which overflow, large writes
 * and the destructor all go through, so bytes reach the stream in the order they were written.
 */
#include "document/WxOutputStreamBuf.h"

#include <cstring>

#include <wx/stream.h>

WxOutputStreamBuf::WxOutputStreamBuf(wxOutputStream* stream) : stream(stream)
{
    setp(area, area + kPutAreaSize);
}

WxOutputStreamBuf::~WxOutputStreamBuf()
{
    // A failure here goes unreported; a caller that must know flushes first.
    sync();
}

int WxOutputStreamBuf::sync()
{
    const std::ptrdiff_t pending = pptr() - pbase();
    if (pending <= 0)
        return 0;
    if (!stream)
        return -1;
    stream->Write(pbase(), static_cast<size_t>(pending));
    if (static_cast<std::ptrdiff_t>(stream->LastWrite()) != pending)
        return -1;
    setp(area, area + kPutAreaSize);
    return 0;
}

WxOutputStreamBuf::int_type WxOutputStreamBuf::overflow(int_type c)
{
    if (sync() == -1)
        return traits_type::eof();
    // The successful sync emptied the area, so there is room for c; an end-of-file argument only
    // flushes.
    if (!traits_type::eq_int_type(c, traits_type::eof()))
    {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize WxOutputStreamBuf::xsputn(const char* data, std::streamsize n)
{
    if (n <= epptr() - pptr())
    {
        std::memcpy(pptr(), data, static_cast<size_t>(n));
        pbump(static_cast<int>(n));
        return n;
    }
    if (sync() == -1 || !stream)
        return 0;
    stream->Write(data, static_cast<size_t>(n));
    return static_cast<std::streamsize>(stream->LastWrite());
}
