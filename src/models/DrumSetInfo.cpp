/*
 * Takes the valid images of a drum set's four named drums into a record and later puts back, as
 * textures, those that differ.
 */
#include "models/DrumSetInfo.h"

#include "models/DrumSet.h"

DrumSetInfo::DrumSetInfo(DrumSet* drumSet)
{
    if (drumSet == nullptr)
        return;
    for (std::size_t i = 0; i < images.size(); ++i)
        if (Drum* drum = drumSet->GetDrum(wxString(kDrumNames[i])))
            if (drum->GetImage().IsOk())
                images[i] = drum->GetImage();
}

void DrumSetInfo::ApplyTo(DrumSet* drumSet) const
{
    if (drumSet == nullptr)
        return;
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        // A drum that still shows the recorded image keeps its texture.
        Drum* drum = drumSet->GetDrum(wxString(kDrumNames[i]));
        // IsSameAs compares the shared image data by identity, not pixel by pixel, so a separately
        // loaded equal image still counts as different.
        if (drum == nullptr || !images[i].IsOk() || drum->GetImage().IsSameAs(images[i]))
            continue;
        drumSet->SetTexture(images[i], kDrumNames[i]);
    }
}
