// The canvas-usage tool's panel: one section, "Usage", with nothing to show.
#pragma once

#include "widgets/ToolPanel.h"

class ToolCUMPanel : public ToolPanel
{
public:
    explicit ToolCUMPanel(wxWindow* parent);

    void UpdateToolDisplay() override;
};
