// A drawing step of the print-layout page kept, under a name, in the page's group "DrillPanel":
// the page runs every such step after the field layer, in the canvas frame (the selection square,
// say).
#pragma once

#include <functional>
#include <string>

#include "drill/GroupableObject.h"

class DrillPanel;
class wxDC;

class DrillPanelGOFunction : public GroupableObject
{
public:
    using Function = std::function<void(DrillPanel*, wxDC&)>;

    DrillPanelGOFunction(Function function, std::string name);
    ~DrillPanelGOFunction() override;
    // Group names are not tracked.
    void AddGroupName(std::string) override {}
    void RemoveGroupName(std::string) override {}

    // Calls the function; nothing when it is empty.
    void operator()(DrillPanel* page, wxDC& dc) const;

private:
    Function function;
};
