// The Welcome tool's panel: no sections and no controls, only the panel background.
#pragma once

#include "widgets/ToolPanel.h"

class ToolWPanel : public ToolPanel
{
public:
    explicit ToolWPanel(wxWindow* parent);
};
