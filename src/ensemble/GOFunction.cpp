/*
 * Keeps a callable beside the group name held by the base, and tests it because calling an empty
 * std::function throws.
 */
#include "ensemble/GOFunction.h"

GOFunction::GOFunction(Function function, std::string name)
    : GroupableObject(std::move(name)), _function(std::move(function))
{
}

GOFunction::~GOFunction() = default;

void GOFunction::operator()(PerformerListSingleton* performers, int argument) const
{
    if (_function)
        _function(performers, argument);
}
