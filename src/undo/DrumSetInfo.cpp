/*
 * Keeps deep copies of a drum set's textures, indexed like kDrumNames; a missing drum or invalid
 * image leaves its slot default, and ApplyTo passes that on too.
 */
#include "undo/DrumSetInfo.h"

#include "models/DrumSet.h"

DrumSetInfo::DrumSetInfo(DrumSet* drumSet)
{
    if (drumSet == nullptr)
        return;
    for (std::size_t i = 0; i < images.size(); ++i)
        if (Drum* drum = drumSet->GetDrum(wxString(kDrumNames[i])))
            if (drum->GetImage().IsOk())
                images[i] = drum->GetImage().Copy();
}

void DrumSetInfo::ApplyTo(DrumSet* drumSet) const
{
    if (drumSet == nullptr)
        return;
    for (std::size_t i = 0; i < images.size(); ++i)
        drumSet->SetTexture(images[i], kDrumNames[i]);
}
