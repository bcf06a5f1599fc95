/*
 * Hosts the panel that does the actual path editing: the tool creates it, leaves canvas clicks
 * unhandled and never reports itself busy. The performer and the location are passed straight to
 * the panel, or dropped while there is none.
 */
#include "tools/paths/ToolPaths.h"

#include "drill/Performer.h"
#include "tools/paths/ToolPPanel.h"

ToolPaths::ToolPaths() : Tool(false)
{
}

ToolPaths::~ToolPaths() = default;

ToolPanel* ToolPaths::CreateToolPanel(wxWindow* parent)
{
    SetPanel(new ToolPPanel(parent));
    return panel;
}

bool ToolPaths::LeftMouseDown(const VECTOR3&)
{
    return false;
}

bool ToolPaths::IsBusy()
{
    return false;
}

ToolPPanel* ToolPaths::GetPathsPanel() const
{
    return static_cast<ToolPPanel*>(panel);
}

void ToolPaths::SetPerformer(std::shared_ptr<Performer> performer)
{
    if (ToolPPanel* paths = GetPathsPanel())
        paths->SetPerformer(std::move(performer));
}

void ToolPaths::SetSetAndSubset(int set, int subset)
{
    if (ToolPPanel* paths = GetPathsPanel())
    {
        // LoadCurrentPath looks the path up at the stored location, so the location has to be set
        // first.
        paths->SetSetAndSubset(set, subset);
        paths->LoadCurrentPath();
        paths->UpdateToolDisplay();
    }
}
