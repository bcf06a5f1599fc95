// The window that holds the field view (the main window's centre pane): the field view asks it
// for the view mode, sets the mode again once its GL state is ready, and asks it for an update
// (which ticks playback and redraws the view that is shown).
#pragma once

class FieldViewHost
{
public:
    virtual ~FieldViewHost() = default;
    virtual int GetViewMode() const = 0;
    virtual void SetViewMode(int view) = 0;
    virtual void UpdateView() = 0;
};
