// What one entry of the performance detail panel's two "Actions:" lists stands for: an instrument
// pose (1710 attention, 1711 playing, 1712 pop) or a named animation (1713), with its fade-in and
// whether it carries into the following sets. The list box owns it and deletes it with the entry.
#pragma once

#include <wx/clntdata.h>
#include <wx/string.h>

class AnimationInfo : public wxClientData
{
public:
    AnimationInfo(int poseType, const wxString& animationName, bool propagate, float fadeIn)
        : poseType(poseType), animationName(animationName), fadeIn(fadeIn), propagate(propagate)
    {
    }

    int poseType;
    // Untranslated: the key of the animation in the figure's files.
    wxString animationName;
    float fadeIn;
    bool propagate;
};
