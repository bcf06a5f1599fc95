/*
 * Wraps a drawing function as a named group member, so that DrawDrillPage can find it in a group
 * and run it.
 */
#include "print/DrillPanelGOFunction.h"

#include <utility>

DrillPanelGOFunction::DrillPanelGOFunction(Function function, std::string name)
    : GroupableObject(std::move(name)), function(std::move(function))
{
}

DrillPanelGOFunction::~DrillPanelGOFunction() = default;

void DrillPanelGOFunction::operator()(DrillPanel* page, wxDC& dc) const
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (function)
        function(page, dc);
}
