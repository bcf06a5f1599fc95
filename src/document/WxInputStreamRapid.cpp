/*
 * Feeds the parser from one block, refilled as soon as its last byte is taken, so an empty block
 * means the end.
 */
#include "document/WxInputStreamRapid.h"

#include <wx/stream.h>

WxInputStreamRapid::WxInputStreamRapid(wxInputStream* source) : source(source), buffer(new Ch[kBufferSize])
{
    prv_Refill();
}

WxInputStreamRapid::~WxInputStreamRapid() = default;

std::size_t WxInputStreamRapid::Tell() const
{
    return consumedBefore + position;
}

void WxInputStreamRapid::prv_Refill()
{
    // count still holds the old block's size here, 0 on the first call.
    consumedBefore += count;
    position = 0;
    count = 0;
    if (!source || source->Eof() || !source->IsOk())
        return;
    source->Read(buffer.get(), kBufferSize);
    count = source->LastRead();
}
