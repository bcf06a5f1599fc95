// A standard stream buffer over a toolkit input stream, so that standard streams (and RapidJSON's
// wrappers of them) read from files and zip entries. No seeking, no putback.
#pragma once

#include <streambuf>

class wxInputStream;

class WxInputStreamBuf : public std::streambuf
{
public:
    explicit WxInputStreamBuf(wxInputStream* stream) : stream(stream) {}

protected:
    std::streamsize xsgetn(char* dest, std::streamsize n) override;
    int_type underflow() override;

private:
    wxInputStream* stream;
    char single = 0;
};
