// The four drum images of a drum set (Snare, Tenor, Bass, Cymbals), as the drum-set editor's undo
// records keep them.
#pragma once

#include <array>

#include <wx/image.h>

class DrumSet;

class DrumSetInfo
{
public:
    static constexpr const char* kDrumNames[4] = {"Snare", "Tenor", "Bass", "Cymbals"};

    DrumSetInfo() = default;
    // The kept images of the set's drums, shared with the drums (a drum's image is replaced, never
    // changed in place); invalid images for drums without one.
    explicit DrumSetInfo(DrumSet* drumSet);

    // Each drum gets its image as its texture (rescaled to 512 x 512); a drum whose image is
    // invalid, or that shows the recorded image still, keeps its texture.
    void ApplyTo(DrumSet* drumSet) const;
    const wxImage& GetImage(int index) const { return images[static_cast<std::size_t>(index)]; }

private:
    std::array<wxImage, 4> images;
};
