// A standard stream buffer over a toolkit output stream: writes gather in a put area of 65535
// bytes, larger writes go straight to the stream after what was pending.
#pragma once

#include <streambuf>

class wxOutputStream;

class WxOutputStreamBuf : public std::streambuf
{
public:
    static constexpr int kPutAreaSize = 65535;

    explicit WxOutputStreamBuf(wxOutputStream* stream);
    ~WxOutputStreamBuf() override;
    WxOutputStreamBuf(const WxOutputStreamBuf&) = delete;
    WxOutputStreamBuf& operator=(const WxOutputStreamBuf&) = delete;

protected:
    // Writes the pending bytes; -1 (and the bytes kept) when the stream took fewer.
    int sync() override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize n) override;

private:
    wxOutputStream* stream;
    char area[kPutAreaSize];
};
