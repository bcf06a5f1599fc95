/*
 * Copies a flag's look into a record and later writes it back through the flag's setters rather
 * than its fields, so a loaded flag's textures follow; a null flag is ignored both ways.
 */
#include "models/FlagInfo.h"

#include "models/Flag.h"

FlagInfo::FlagInfo(Flag* flag)
{
    if (flag == nullptr)
        return;
    texture = flag->GetTextureImage();
    shape = flag->GetShapeImage();
    flag->GetScale(scaleX, scaleY);
    colour = flag->GetColour();
    poleColour = flag->GetPoleColour();
    alpha = flag->GetAlpha();
    colourOverlay = flag->IsColourOverlay();
}

void FlagInfo::ApplyTo(Flag* flag) const
{
    if (flag == nullptr)
        return;
    flag->SetColour(colour);
    flag->SetPoleColour(poleColour);
    flag->SetColourOverlay(colourOverlay);
    flag->SetAlpha(alpha);
    flag->SetShapeImage(shape);
    flag->SetTextureImage(texture);
    flag->SetScale(scaleX, scaleY);
}
