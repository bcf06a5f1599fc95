/*
 * Writes the gathered block out when Put finds it full or Flush is called; destruction writes
 * nothing.
 */
#include "document/WxOutputStreamRapid.h"

#include <wx/stream.h>

WxOutputStreamRapid::WxOutputStreamRapid(wxOutputStream* target)
    : target(target), buffer(std::make_unique<Ch[]>(kBufferSize))
{
}

WxOutputStreamRapid::~WxOutputStreamRapid() = default;

void WxOutputStreamRapid::prv_WriteBlock()
{
    if (count > 0 && ok)
        ok = target != nullptr && target->Write(buffer.get(), count).IsOk() && target->LastWrite() == count;
    // Reset even after a refusal, so Put has room again.
    count = 0;
}
