#include "tools/show/ToolSwitchPerformer.h"

#include "tools/show/ToolSwPPanel.h"

ToolSwitchPerformer::ToolSwitchPerformer() : Tool(false)
{
}

ToolPanel* ToolSwitchPerformer::CreateToolPanel(wxWindow* parent)
{
    auto* created = AdoptPanel(new ToolSwPPanel(parent), this);
    // The first update may move the range start (its own update is ignored during the switch);
    // the second fills the readouts and the rotate range.
    UpdateToolDisplay();
    UpdateToolDisplay();
    return created;
}

void ToolSwitchPerformer::Draw(int)
{
}

void ToolSwitchPerformer::SetPerformers(PerformerGroup*)
{
    UpdateToolDisplay();
}
