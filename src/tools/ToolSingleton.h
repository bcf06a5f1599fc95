// The tool manager: tool ids, creation of the active tool and its panel, tool modes.
#pragma once

class ToolSingleton
{
public:
    static ToolSingleton* Instance();
    int GetToolMode() const;
    bool IsToolBusy() const;
    void UpdateToolDisplay();
};
