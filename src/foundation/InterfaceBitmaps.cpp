/*
 * Reads the interface's pictures from files into one shared object and keeps a stretched wizard
 * background beside them. The first call of Instance runs the constructor, which loads everything
 * in turn, so the toolkit's GIF and PNG handlers must be registered by then. ScaleWizardBackground
 * is the part that goes back to disk later, when another size is asked for. References taken from
 * Instance are no longer valid after DestroyInstance.
 */
#include "foundation/InterfaceBitmaps.h"

#include <initializer_list>

#include <wx/dcmemory.h>

namespace
{
// GIF unless the name ends in ".png".
void Load(wxImage& image, const wxString& path)
{
    image.LoadFile(path, path.EndsWith(".png") ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_GIF);
}

template <std::size_t N> void LoadAll(wxImage (&images)[N], std::initializer_list<const char*> paths)
{
    // The list may hold at most N paths, since i is not checked against N; with fewer, the
    // remaining images stay empty.
    std::size_t i = 0;
    for (const char* path : paths)
        Load(images[i++], path);
}

wxBitmap WhiteTransparent(const wxString& path)
{
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_BMP))
        return wxBitmap();
    // Setting the colour also switches the mask on, so the bitmap made next is transparent where
    // the image is pure white; 254, 255, 255 stays opaque.
    image.SetMaskColour(255, 255, 255);
    return wxBitmap(image);
}
} // namespace

// Returns the pointer by reference so that Instance and DestroyInstance can assign to it.
InterfaceBitmaps*& InterfaceBitmaps::Pointer()
{
    static InterfaceBitmaps* instance = nullptr;
    return instance;
}

InterfaceBitmaps& InterfaceBitmaps::Instance()
{
    if (Pointer() == nullptr)
        Pointer() = new InterfaceBitmaps();
    return *Pointer();
}

void InterfaceBitmaps::DestroyInstance()
{
    // Deleting null does nothing, so this may be called twice or before the first use.
    delete Pointer();
    Pointer() = nullptr;
}

InterfaceBitmaps::InterfaceBitmaps()
{
    LoadAll(selectorImages, {"bitmaps/Toggles/SelectorOFF.gif", "bitmaps/Toggles/SelectorON.gif",
                             "bitmaps/Toggles/SelectorDISABLED.gif"});
    LoadAll(radioImages, {"bitmaps/Toggles/Radio_OFF.gif", "bitmaps/Toggles/Radio_ON.gif",
                          "bitmaps/Toggles/Radio_DISABLED.gif"});
    // The order here is static, disabled, over, so index 1 is the disabled picture, not a pressed
    // one.
    LoadAll(wizardButtonImages, {"bitmaps/Wizard/wizVbut_static.png", "bitmaps/Wizard/wizVbut_disabled.png",
                                 "bitmaps/Wizard/wizVbut_over.png"});
    LoadAll(buttonImages, {"bitmaps/Interface/Button_off.gif", "bitmaps/Interface/Button_clickon.gif",
                           "bitmaps/Interface/Button_over.gif", "bitmaps/Interface/Button_disabled.gif"});
    LoadAll(buttonSelectedImages,
            {"bitmaps/Interface/ButtonG_off.gif", "bitmaps/Interface/ButtonG_clickon.gif",
             "bitmaps/Interface/ButtonG_over.gif"});
    // The last file is a PNG among GIFs; Load picks the type from each name, so a list may mix
    // them.
    LoadAll(button68Images,
            {"bitmaps/Interface/Button68_off.gif", "bitmaps/Interface/Button68_click.gif",
             "bitmaps/Interface/Button68_over.gif", "bitmaps/Interface/Button68_disabled.png"});
    LoadAll(button68SelectedImages,
            {"bitmaps/Interface/Button68G_off.gif", "bitmaps/Interface/Button68G_click.gif",
             "bitmaps/Interface/Button68G_over.gif"});

    const char* const rows[] = {"U", "D", "L", "R", "Button20"};
    const char* const columns[] = {"_off.gif", "_click.gif", "_over.gif", "_disabled.gif"};
    for (int row = 0; row < 5; ++row)
    {
        // Row 0, column 1 gives "bitmaps/Interface/ArrowU_click.gif"; the last row has no "Arrow"
        // in its names, so row 4, column 3 gives "bitmaps/Interface/Button20_disabled.gif".
        const wxString prefix = row < 4 ? "bitmaps/Interface/Arrow" : "bitmaps/Interface/";
        for (int column = 0; column < 4; ++column)
            Load(arrowImages[row][column], prefix + rows[row] + columns[column]);
    }

    LoadAll(spinUpImages, {"bitmaps/Interface/SpinUp_off.gif", "bitmaps/Interface/SpinUp_click.gif",
                           "bitmaps/Interface/SpinUp_over.gif", "bitmaps/Interface/SpinUp_disabled.gif"});
    LoadAll(spinDownImages,
            {"bitmaps/Interface/SpinDown_off.gif", "bitmaps/Interface/SpinDown_click.gif",
             "bitmaps/Interface/SpinDown_over.gif", "bitmaps/Interface/SpinDown_disabled.gif"});

    for (int i = 0; i < 3; ++i)
    {
        Load(flowSelectorImages[i], "bitmaps/Timeline/FlowSelector.gif");
        // Only a valid image can be converted; otherwise the bitmap stays empty.
        if (flowSelectorImages[i].IsOk())
            flowSelectorBitmaps[i] = wxBitmap(flowSelectorImages[i]);
    }

    LoadAll(headerMinusImages, {"bitmaps/Interface/HeaderM_off.gif", "bitmaps/Interface/HeaderM_click.gif",
                                "bitmaps/Interface/HeaderM_over.gif"});
    LoadAll(headerPlusImages, {"bitmaps/Interface/HeaderP_off.gif", "bitmaps/Interface/HeaderP_click.gif",
                               "bitmaps/Interface/HeaderP_over.gif"});
    // Both slider groups begin with the BG picture, so off and click sit at 1 and 2, one place
    // later than in the button groups.
    LoadAll(vSliderImages, {"bitmaps/Interface/VSliderBG.png", "bitmaps/Interface/VSlider_off.png",
                            "bitmaps/Interface/VSlider_click.png"});
    LoadAll(hSliderImages, {"bitmaps/Interface/HSliderBG.gif", "bitmaps/Interface/HSlider_off.gif",
                            "bitmaps/Interface/HSlider_click.gif"});

    playbackRangeBitmaps[0] = WhiteTransparent("bitmaps/Timeline/PlaybackRangeBegin.bmp");
    playbackRangeBitmaps[1] = WhiteTransparent("bitmaps/Timeline/PlaybackRangeEnd.bmp");
    multiRangeBitmaps[0] = WhiteTransparent("bitmaps/Timeline/MultiRangeBegin.bmp");
    multiRangeBitmaps[1] = WhiteTransparent("bitmaps/Timeline/MultiRangeEnd.bmp");

    wizardBackgroundWidth = 0;
    wizardBackgroundHeight = 0;
    InitWizardBackground();
}

void InterfaceBitmaps::InitWizardBackground()
{
    ScaleWizardBackground(800, 360);
}

void InterfaceBitmaps::ScaleWizardBackground(int width, int height)
{
    // IsOk is part of the test so that a failed load is tried again at the next call, even for the
    // same size.
    if (width == wizardBackgroundWidth && height == wizardBackgroundHeight && wizardBackground.IsOk())
        return;
    if (width < 1 || height < 1)
        return; // a window without area has nothing to paint
    ++wizardBackgroundLoads;
    // Read afresh for each new size, so the picture is stretched from the original and not from an
    // already stretched copy.
    const wxBitmap source("bitmaps/Wizard/wizBG.gif", wxBITMAP_TYPE_GIF);
    wizardBackgroundWidth = width;
    wizardBackgroundHeight = height;
    if (!source.IsOk())
    {
        wizardBackground = wxBitmap();
        return;
    }
    wizardBackground = wxBitmap(width, height);
    wxMemoryDC from;
    from.SelectObjectAsSource(source);
    wxMemoryDC to(wizardBackground);
    to.StretchBlit(0, 0, width, height, &from, 0, 0, source.GetWidth(), source.GetHeight(), wxCOPY, false);
    // A bitmap must leave its device context before it is used elsewhere, so wizardBackground is
    // ready for painting only after this.
    to.SelectObject(wxNullBitmap);
    from.SelectObject(wxNullBitmap);
}
