#include "platform/GlProcAddress.h"

// The GL loader's entry point, declared here rather than through <GL/glx.h>, whose X11 macros
// (Status, None, Bool) would leak into the other sources of a unity batch.
extern "C" void (*glXGetProcAddressARB(const unsigned char* name))();

namespace zeq::platform
{
GlProc GetGlProcAddress(const char* name)
{
    return glXGetProcAddressARB(reinterpret_cast<const unsigned char*>(name));
}
} // namespace zeq::platform
