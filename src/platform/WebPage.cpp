#include "platform/WebPage.h"

#include <string>

#include <dlfcn.h>

#include "platform/Folders.h"
#include "platform/Log.h"

namespace webpage_detail
{
const char* const kLibrary = "libtremolan_webview.so";

// The engine's functions, loaded on first use; null when the library cannot be loaded. The library
// is looked for beside the program (where it is built and installed), then where the loader looks
// (the tests' own run path). Its symbols are global: the script switch finds the engine's own
// functions by name.
const zeq::webpage::Calls* Engine()
{
    static const zeq::webpage::Calls* const calls = []() -> const zeq::webpage::Calls* {
        const std::string beside = std::string(zeq::folders::ExecutableDir().utf8_str()) + "/" + kLibrary;
        void* library = dlopen(beside.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr)
            library = dlopen(kLibrary, RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr)
        {
            const char* error = dlerror();
            ZLOG_WARNING("zeq::webpage::Engine", "The web view's library could not be loaded: %s",
                         error != nullptr ? error : "");
            return nullptr;
        }
        using Entry = const zeq::webpage::Calls* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(library, "tremolan_webpage_calls"));
        return entry != nullptr ? entry() : nullptr;
    }();
    return calls;
}
} // namespace webpage_detail

namespace zeq::webpage
{
wxWindow* Create(wxWindow* parent, const wxSize& size, const Links& links)
{
    const Calls* engine = webpage_detail::Engine();
    return engine != nullptr ? engine->create(parent, size, links) : nullptr;
}

bool ShowPage(wxWindow* view, const wxString& html)
{
    // A view exists only once the library is loaded.
    if (view == nullptr)
        return false;
    const Calls* engine = webpage_detail::Engine();
    return engine != nullptr && engine->showPage(view, html);
}

void Detach(wxWindow* view)
{
    if (view == nullptr)
        return;
    if (const Calls* engine = webpage_detail::Engine())
        engine->detach(view);
}
} // namespace zeq::webpage
