// A tool that is its panel and nothing more: it takes no clicks on the field, and opening it makes
// the panel, which shows the document at once when showOnOpen is set.
#pragma once

#include "tools/Tool.h"

template <class Panel, bool showOnOpen = false>
class PanelTool : public Tool
{
public:
    PanelTool() : Tool(false) {}

    ToolPanel* CreateToolPanel(wxWindow* parent) override
    {
        auto* created = AdoptPanel(new Panel(parent), this);
        if constexpr (showOnOpen)
            UpdateToolDisplay();
        return created;
    }
};
