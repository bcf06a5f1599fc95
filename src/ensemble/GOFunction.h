// A named function object that can sit in a group: the performer list keeps its per-frame draw
// function (and, during a form-mode rubber band, the band's drawer) as members of its group "PLS",
// which the field view calls once per frame with (performer list, -1).
#pragma once

#include <functional>
#include <string>

#include "drill/GroupableObject.h"

class PerformerListSingleton;

class GOFunction : public GroupableObject
{
public:
    using Function = std::function<void(PerformerListSingleton*, int)>;

    GOFunction(Function function, std::string name);
    ~GOFunction() override;

    // Calls the function; nothing when it is empty.
    void operator()(PerformerListSingleton* performers, int argument) const;

private:
    Function _function;
};
