// One ANIMATION entry of a figure's animation XML files: a named Cal3D animation with its file,
// whether it repeats and its fade-in.
#pragma once

#include <wx/string.h>

class ModelAnimation
{
public:
    // The fade-in of an animation whose file gives none.
    static constexpr float kDefaultFadeIn = 0.5f;

    // Key of the lower-body table and of equipment actions.
    wxString NAME;
    // The Cal3D animation file, relative to the animation folder; also the name under which the
    // core animation is registered.
    wxString fileName;
    // A repeating equipment animation plays as a cycle, another as a single action.
    bool repeat = false;
    int animationId = -1;
    float fadeIn = kDefaultFadeIn;
};
