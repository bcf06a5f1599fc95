// The images the skinned controls, the timeline, the main window and the new-drill wizard draw
// themselves with, loaded once from the "bitmaps" folder (paths relative to the working directory,
// the executable's folder) and shared by reference. Within a group the images are normal (off or
// static), then pressed or on, hover, and disabled where present. A file that does not load leaves
// its image empty; the toolkit's loader says why.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

class InterfaceBitmaps
{
public:
    // The library, created (and every file loaded) on first use.
    static InterfaceBitmaps& Instance();
    // Deletes the library; the next Instance loads everything again.
    static void DestroyInstance();

    // Makes wizardBackground "bitmaps/Wizard/wizBG.gif" stretched to width x height; nothing when
    // it already has that size.
    void ScaleWizardBackground(int width, int height);
    // ScaleWizardBackground(800, 360).
    void InitWizardBackground();
    // How often the wizard background file has been read (each rescale reads it once).
    int GetWizardBackgroundLoads() const { return wizardBackgroundLoads; }

    wxImage selectorImages[3];
    wxImage wizardButtonImages[3];
    wxImage buttonImages[4];
    wxImage buttonSelectedImages[3];
    wxImage button68Images[4];
    wxImage button68SelectedImages[3];
    // Rows "U", "D", "L", "R", "Button20"; columns off, click, over, disabled.
    wxImage arrowImages[5][4];
    wxImage spinUpImages[4];
    wxImage spinDownImages[4];
    wxImage flowSelectorImages[3];
    wxBitmap flowSelectorBitmaps[3];
    wxImage headerMinusImages[3];
    wxImage headerPlusImages[3];
    wxImage vSliderImages[3];
    wxImage hSliderImages[3];
    wxImage radioImages[3];
    wxBitmap wizardBackground;
    int wizardBackgroundWidth = 0;
    int wizardBackgroundHeight = 0;
    // Begin and end markers, white transparent.
    wxBitmap playbackRangeBitmaps[2];
    wxBitmap multiRangeBitmaps[2];

private:
    InterfaceBitmaps();
    InterfaceBitmaps(const InterfaceBitmaps&) = delete;
    InterfaceBitmaps& operator=(const InterfaceBitmaps&) = delete;

    static InterfaceBitmaps*& Pointer();

    int wizardBackgroundLoads = 0;
};
