// The flag editor's appearance commands: shape, texture, texture scale, colour overlay, flag
// colour, opacity and pole colour, each recorded as a flag snapshot before it changes anything.
#include <algorithm>
#include <array>
#include <cmath>

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/image.h>
#include <wx/spinctrl.h>
#include <wx/translation.h>

#include "foundation/MiscFiles.h"
#include "tools/host/ToolHost.h"
#include "models/Flag.h"
#include "platform/PromptService.h"
#include "tools/editors/ToolFEPanel.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"
#include "models/UAFlagChange.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"

namespace toolfepanel_appearance
{
using Clock = std::chrono::steady_clock;

// One grouping timer per grouped control, shared by every panel: when its control last changed.
struct GroupingTimers
{
    // A start time counts only while the matching running entry is true. All entries begin as not
    // running, so the first change of each grouped control records a snapshot.
    std::array<Clock::time_point, ToolFEPanel::kGroupedControls> started{};
    std::array<bool, ToolFEPanel::kGroupedControls> running{};
    std::chrono::milliseconds interval{100};
};

// The function-local static is built on the first call and lives until the program ends, so the
// grouping state does not belong to a panel and outlasts the one that wrote it.
GroupingTimers& Timers()
{
    static GroupingTimers timers;
    return timers;
}

void MakeGLCurrent()
{
    // Without a tool host or a main pane no context is made current and the caller simply carries
    // on.
    if (ToolHost* frame = ToolHost::Get())
        if (MainPane* main = frame->GetPanelMain())
            main->GetGLWindow()->SetCurrentContext();
}
} // namespace toolfepanel_appearance

// Expiry is worked out when somebody asks, as there is no timer callback. With the default
// interval of 100 ms, a control changed 99 ms ago still counts as running, and at 100 ms its entry
// is switched off and false comes back.
bool ToolFEPanel::IsGroupingTimerRunning(int control)
{
    auto& timers = toolfepanel_appearance::Timers();
    // A negative control turns into a very large unsigned index, so the single size test below
    // refuses it as well as one that is too high.
    const auto index = static_cast<std::size_t>(control);
    if (index >= timers.running.size() || !timers.running[index])
        return false;
    if (toolfepanel_appearance::Clock::now() - timers.started[index] >= timers.interval)
        timers.running[index] = false;
    return timers.running[index];
}

// After this the next change of any grouped control records its own snapshot, however soon it
// comes.
void ToolFEPanel::ExpireGroupingTimers()
{
    toolfepanel_appearance::Timers().running.fill(false);
}

// Hands back the interval it replaces, so a caller can set another one for a while and restore the
// old one afterwards.
std::chrono::milliseconds ToolFEPanel::SetGroupingInterval(std::chrono::milliseconds interval)
{
    auto& timers = toolfepanel_appearance::Timers();
    const std::chrono::milliseconds previous = timers.interval;
    timers.interval = interval;
    return previous;
}

// Call this before the flag is changed, with an index below kGroupedControls. The timer restarts
// on every change, not just on the first, so a drag that reports a change each 50 ms for two
// seconds gives one undo entry, and a pause of 100 ms starts the next.
void ToolFEPanel::GroupedSnapshot(int control)
{
    auto& timers = toolfepanel_appearance::Timers();
    const auto index = static_cast<std::size_t>(control);
    if (!IsGroupingTimerRunning(control))
        PushFlagUndo();
    timers.started[index] = toolfepanel_appearance::Clock::now();
    timers.running[index] = true;
}

void ToolFEPanel::PushFlagUndo()
{
    // The snapshot is built from the working flag as it stands now, so a command has to call this
    // ahead of its first setter.
    _undoHistory->AddUndo(new UAFlagChange(_working));
}

void ToolFEPanel::SetMaterialColour(CalCoreMaterial* material, const wxColour& colour, unsigned char alpha)
{
    if (material == nullptr)
        return;
    // The same value goes into the ambient, diffuse and specular colours, and the opacity travels
    // in the alpha of each.
    CalCoreMaterial::Color value;
    value.red = colour.Red();
    value.green = colour.Green();
    value.blue = colour.Blue();
    value.alpha = alpha;
    material->setAmbientColor(value);
    material->setDiffuseColor(value);
    material->setSpecularColor(value);
}

void ToolFEPanel::OnChoiceShape(wxCommandEvent&)
{
    const int chosen = _shapeChoice->GetSelection();
    // With nothing selected there is no file to look up, and leaving here also avoids an undo
    // entry for a command that does nothing.
    if (chosen == wxNOT_FOUND)
        return;
    PushFlagUndo();
    {
        PromptBusyScope busy;
        toolfepanel_appearance::MakeGLCurrent();
        // A shape that does not read leaves the flag's shape as it was.
        if (const auto* file = static_cast<const wxString*>(_shapeChoice->GetClientData(static_cast<unsigned>(chosen))))
            _working->LoadShapeFile(wxFileName(*file));
    }
    RefreshView();
}

void ToolFEPanel::OnButtonLoadTexture(wxCommandEvent&)
{
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose an Image to Open");
    request.folder = zeq::misc::GetFlagsDir(true);
    request.filter = _("Image Files") + wxImage::GetImageExtWildcard();
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    // An empty path means that no file was chosen, so nothing is recorded.
    if (path.empty())
        return;
    // Recorded before the image is read, also when it then fails to load.
    PushFlagUndo();
    toolfepanel_appearance::MakeGLCurrent();
    RefreshView();
    {
        PromptBusyScope busy;
        _working->LoadTextureFile(wxFileName(path));
    }
    UpdateToolDisplay();
    RefreshView();
}

void ToolFEPanel::OnButtonRemoveTexture(wxCommandEvent&)
{
    PushFlagUndo();
    toolfepanel_appearance::MakeGLCurrent();
    _working->ClearTexture();
    // The scale controls show the scale the flag went back to.
    UpdateToolDisplay();
    RefreshView();
}

void ToolFEPanel::prv_Scale(bool vertical, int value, bool fromSlider)
{
    // Only the partner of the control that was moved is written, since the moved one already shows
    // the value. Both work in whole percent while the flag takes a factor: 150 becomes 1.5.
    mySkinSliderHorz* slider = vertical ? _verticalScaleSlider : _horizontalScaleSlider;
    mySpinCtrl* spin = vertical ? _verticalScaleSpin : _horizontalScaleSpin;
    if (fromSlider)
        spin->SetValue(value);
    else
        slider->SetValue(value);
    const float scale = static_cast<float>(value) / 100.0f;
    if (vertical)
        _working->SetScaleY(scale);
    else
        _working->SetScaleX(scale);
}

void ToolFEPanel::OnSliderVerticalScale(wxCommandEvent&)
{
    // The slider and the spin control have separate grouping entries, so going from one to the
    // other records a new snapshot even within the interval.
    GroupedSnapshot(kVerticalSlider);
    prv_Scale(true, _verticalScaleSlider->GetValue(), true);
    RefreshView();
}

void ToolFEPanel::OnSpinVerticalScale(wxSpinEvent&)
{
    GroupedSnapshot(kVerticalSpin);
    prv_Scale(true, _verticalScaleSpin->GetValue(), false);
    RefreshView();
}

void ToolFEPanel::OnSliderHorizontalScale(wxCommandEvent&)
{
    GroupedSnapshot(kHorizontalSlider);
    prv_Scale(false, _horizontalScaleSlider->GetValue(), true);
    SetFlagToModel(_working);
    RefreshView();
}

void ToolFEPanel::OnSpinHorizontalScale(wxSpinEvent&)
{
    GroupedSnapshot(kHorizontalSpin);
    prv_Scale(false, _horizontalScaleSpin->GetValue(), false);
    RefreshView();
}

void ToolFEPanel::OnSliderOpacity(wxCommandEvent&)
{
    GroupedSnapshot(kOpacitySlider);
    // The clamp comes before the narrowing cast, because 256 would otherwise wrap round to 0 and
    // turn an opaque flag invisible.
    _working->SetAlpha(static_cast<unsigned char>(std::clamp(_opacitySlider->GetValue(), 0, 255)));
    RefreshView();
}

void ToolFEPanel::OnCheckColourOverlay(wxCommandEvent&)
{
    PushFlagUndo();
    _working->SetColourOverlay(_colourOverlayCheck->GetValue());
    RefreshView();
}

void ToolFEPanel::OnColourFlag(wxColourPickerEvent& event)
{
    PushFlagUndo();
    _working->SetColour(event.GetColour());
    // Picking a colour always shows it.
    _working->SetColourOverlay(true);
    // The overlay was switched on in code and not by its check box, so the panel's controls are
    // brought up to date here.
    UpdateToolDisplay();
    RefreshView();
}

void ToolFEPanel::OnColourPole(wxColourPickerEvent& event)
{
    PushFlagUndo();
    _working->SetPoleColour(event.GetColour());
    UpdateToolDisplay();
    RefreshView();
}
