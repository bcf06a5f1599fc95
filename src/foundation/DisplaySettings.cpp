#include "foundation/DisplaySettings.h"

#include "frame/DrillFrame.h"
#include "timeline/PanelMain.h"
#include "view/Gui.h"

namespace displaysettings_detail
{
constexpr int kPrintLayoutViewMode = 700;
}

void DisplaySettings::SetCanvasTexture(CanvasTexture texture)
{
    canvasTexture = texture;
    if (Gui* gui = GetGui())
    {
        gui->CreateSkyboxTextures();
        gui->CreateField();
        gui->CreateGrid();
    }
}

void DisplaySettings::SetCanvasTexturesEnabled(bool enabled)
{
    canvasTexturesEnabled = enabled;
    DrillFrame* frame = DrillFrame::GetFrame();
    PanelMain* panel = frame ? frame->GetPanelMain() : nullptr;
    if (panel && panel->GetViewMode() == displaysettings_detail::kPrintLayoutViewMode)
        return;
    if (Gui* gui = GetGui())
        gui->CreateField();
}

void DisplaySettings::SetShowGrid(bool show)
{
    showGrid = show;
    if (Gui* gui = GetGui())
        gui->CreateGrid();
}
