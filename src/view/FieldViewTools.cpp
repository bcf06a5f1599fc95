/*
 * Keeps one provider function for the whole program and calls it afresh on each Get.
 */
#include "view/FieldViewTools.h"

#include <utility>

namespace
{
std::function<FieldViewTools*()>& Provider()
{
    // Built on first use, whatever the order of static initialisation.
    static std::function<FieldViewTools*()> provider;
    return provider;
}
} // namespace

FieldViewTools* FieldViewTools::Get()
{
    return Provider() ? Provider()() : nullptr;
}

void FieldViewTools::SetProvider(std::function<FieldViewTools*()> provider)
{
    Provider() = std::move(provider);
}
