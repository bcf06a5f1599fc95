// The one installed instance of a service interface (prompts, windows, figures): model code calls
// Instance(), the program or a test installs its own, and the Default stands in while none is.
#pragma once

template <class Service, class Default = Service>
class InstalledService
{
public:
    static Service& Instance()
    {
        if (installed)
            return *installed;
        static Default fallback;
        return fallback;
    }

    // Installs the service (not owned; null restores the default) and returns the one installed before.
    static Service* Install(Service* service)
    {
        Service* previous = installed;
        installed = service;
        return previous;
    }

private:
    static inline Service* installed = nullptr;
};
