/*
 * Holds the setters that must also rebuild parts of the scene through the window services. Each
 * one stores its value before asking for a rebuild, so code that reads the setting during the
 * rebuild finds the new one.
 */
#include "foundation/DisplaySettings.h"

#include "foundation/ViewModeIds.h"
#include "foundation/WindowServices.h"

namespace displaysettings_detail
{
constexpr int kPrintLayoutViewMode = zeq::view_id::kPrintLayout;
}

void DisplaySettings::SetCanvasTexture(CanvasTexture texture)
{
    canvasTexture = texture;
    WindowServices& windows = GetWindowServices();
    windows.CreateSkyboxTextures();
    windows.CreateField();
    windows.CreateGrid();
}

void DisplaySettings::SetCanvasTexturesEnabled(bool enabled)
{
    canvasTexturesEnabled = enabled;
    WindowServices& windows = GetWindowServices();
    // The new value stays stored although nothing is rebuilt here.
    if (windows.GetViewMode() == displaysettings_detail::kPrintLayoutViewMode)
        return;
    windows.CreateField();
}

void DisplaySettings::SetShowGrid(bool show)
{
    showGrid = show;
    GetWindowServices().CreateGrid();
}
