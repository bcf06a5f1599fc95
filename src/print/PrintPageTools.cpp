#include "print/PrintPageTools.h"

#include <utility>

namespace
{
std::function<PrintPageTools*()>& Provider()
{
    static std::function<PrintPageTools*()> provider;
    return provider;
}
} // namespace

PrintPageTools* PrintPageTools::Get()
{
    return Provider() ? Provider()() : nullptr;
}

void PrintPageTools::SetProvider(std::function<PrintPageTools*()> provider)
{
    Provider() = std::move(provider);
}
