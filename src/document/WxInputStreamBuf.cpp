/*
 * Serves bulk reads straight into the caller's memory and single characters through a get area of
 * one byte, so no more than that byte is read ahead of the consumer.
 */
#include "document/WxInputStreamBuf.h"

#include <wx/stream.h>

std::streamsize WxInputStreamBuf::xsgetn(char* dest, std::streamsize n)
{
    std::streamsize done = 0;
    // What the one-byte get area still holds comes first.
    if (gptr() && gptr() < egptr() && n > 0)
    {
        *dest++ = *gptr();
        gbump(1);
        --n;
        ++done;
    }
    if (n <= 0 || !stream || stream->Eof())
        return done;
    // The stream may give fewer than n bytes; LastRead makes the result the true count.
    stream->Read(dest, static_cast<size_t>(n));
    return done + static_cast<std::streamsize>(stream->LastRead());
}

WxInputStreamBuf::int_type WxInputStreamBuf::underflow()
{
    if (gptr() && gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!stream || stream->Eof())
        return traits_type::eof();
    stream->Read(&single, 1);
    if (stream->LastRead() != 1)
        return traits_type::eof();
    setg(&single, &single, &single + 1);
    return traits_type::to_int_type(single);
}
