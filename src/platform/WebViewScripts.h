// Switches script execution off in a web view of the desktop's web engine, so pages that come
// from the web service are shown but never run code.
#pragma once

namespace zeq::webview
{
// nativeBackend: what the toolkit's web view returns from GetNativeBackend(). False when the
// engine's settings could not be reached.
bool DisableScripts(void* nativeBackend);
} // namespace zeq::webview
