// The paths tool (1103): the panel edits the motion path of one performer out of one subset,
// segment by segment, and smooths the paths of the selection over the timeline's playback range.
// The tool itself takes no canvas clicks and draws nothing: the performer list picks and drags
// path nodes in path mode and hands the picked performer and location to the tool.
#pragma once

#include <memory>

#include "tools/Tool.h"

class Performer;
class ToolPPanel;

class ToolPaths : public Tool
{
public:
    ToolPaths();
    ~ToolPaths() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    bool LeftMouseDown(const VECTOR3& point) override;
    bool IsBusy() override;

    // The performer whose path the panel edits; the caller follows with SetSetAndSubset.
    void SetPerformer(std::shared_ptr<Performer> performer);
    // The location whose leaving path is edited; the panel resolves the path and refreshes.
    void SetSetAndSubset(int set, int subset);

    ToolPPanel* GetPathsPanel() const;
};
