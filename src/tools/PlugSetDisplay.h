// A block of labels a tool panel plugs into one of its sizers to show the timeline's playback
// range: "From:" and "Until:", each as a set and, when the range's end lies inside a set, a subset.
#pragma once

#include <wx/event.h>

class DrillLocation;
class myStaticText;
class wxSizer;
class wxWindow;

class PlugSetDisplay : public wxEvtHandler
{
public:
    PlugSetDisplay() = default;

    // Appends the from part and/or the until part to the sizer; the labels are children of parent.
    void Create(wxWindow* parent, wxSizer* sizer, bool withFrom, bool withUntil);
    // Shows the timeline's current range; nothing without a timeline.
    void Update();

    // "Set " and the displayed set number, then " Subset " and the subset's letter (or "Halt")
    // when the location's subset is above 0.
    static wxString DescribeLocation(const DrillLocation& location);

    myStaticText* GetFromText() const { return fromText; }
    myStaticText* GetUntilText() const { return untilText; }

private:
    myStaticText* fromLabel = nullptr;
    myStaticText* untilLabel = nullptr;
    myStaticText* fromText = nullptr;
    myStaticText* untilText = nullptr;
};
