/*
 * Sets up the field view for a capture: a stretch of the drill, a pixel size, a view point, a file
 * name and a folder. The radio choices act at once: one handler fills captureRange, one pins the
 * view size through prv_HoldViewSize, and one moves the camera and applies the size again. The
 * first hold saves the earlier sizes in savedLayout, and the destructor hands them back through
 * prv_ReleaseViewSize. UpdateToolDisplay refreshes the folder text and, while Playback Range is
 * chosen, copies the timeline's range again.
 */
#include "tools/show/ToolRenderPanel.h"

#include <algorithm>
#include <initializer_list>

#include <wx/frame.h>
#include <wx/aui/framemanager.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "foundation/MiscFiles.h"
#include "foundation/VECTOR3.h"
#include "foundation/WindowServices.h"
#include "widgets/ZeqTextCtrl.h"
#include "tools/host/ToolHost.h"
#include "platform/PromptService.h"
#include "timeline/PanelTimeline.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace toolrenderpanel_detail
{
// View mode ids that OnRadioViewPoint hands to ToolHost::SetViewMode.
constexpr int k3DView = 701;
constexpr int k2DView = 702;

// One radio button of a group in the constructor: its control id, which the handlers get back from
// the event, and its untranslated label.
struct Choice
{
    int id;
    const char* label;
};
} // namespace toolrenderpanel_detail

ToolRenderPanel::ToolRenderPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    using namespace toolrenderpanel_detail;
    // Without a host panelMain stays null; prv_View then returns null and holding a size does
    // nothing.
    if (ToolHost* frame = ToolHost::Get())
        panelMain = frame->GetPanelMain();
    CopyPlaybackRange();
    location = zeq::misc::GetUserDocumentsDir(true);

    CreateSection0(_("Render"));
    wxSizer* section = sectionSizer[0];
    // Adds a heading and a column of radio buttons that share one handler. The initial value is
    // set before the handler is bound, so building the panel does not run the handlers.
    auto group = [this, section](const wxString& heading, std::initializer_list<Choice> choices, int selected,
                                 void (ToolRenderPanel::*handler)(wxCommandEvent&)) {
        section->Add(new myStaticText(this, wxID_ANY, heading), 0, wxALL, 5);
        auto* column = new wxBoxSizer(wxVERTICAL);
        bool first = true;
        for (const Choice& choice : choices)
        {
            // wxTRANSLATE only marks the labels for the catalogue; the lookup happens here at run
            // time. wxRB_GROUP on the first button starts a new group, which keeps the three
            // groups independent of each other.
            auto* button = new mySkinRadioButton(this, choice.id, wxGetTranslation(choice.label), wxDefaultPosition,
                                                 wxDefaultSize, first ? wxRB_GROUP : 0);
            button->SetValue(choice.id == selected);
            button->GetControl()->Bind(wxEVT_RADIOBUTTON, handler, this);
            column->Add(button);
            first = false;
        }
        section->Add(column, 0, wxALIGN_CENTRE_HORIZONTAL);
    };
    group(_("Capture Range:"),
          {{kWholeProduction, wxTRANSLATE("Whole Production")}, {kPlaybackRange, wxTRANSLATE("Playback Range")}},
          kPlaybackRange, &ToolRenderPanel::OnRadioCaptureRange);
    group(_("Capture Size:"),
          {{kCurrentFrame, wxTRANSLATE("Current Frame")},
           {kSize800x600, wxTRANSLATE("800x600 (4:3)")},
           {kSize1280x720, wxTRANSLATE("1280x720 (16:9)")},
           {kSize1920x1080, wxTRANSLATE("1920x1080 (16:9)")}},
          kCurrentFrame, &ToolRenderPanel::OnRadioCaptureSize);
    group(_("View Point:"),
          {{kViewCurrent, wxTRANSLATE("Current")},
           {kView2DWholeCanvas, wxTRANSLATE("2D Whole Canvas")},
           {kView3DLowBox, wxTRANSLATE("3D Low Box")},
           {kView3DHighBox, wxTRANSLATE("3D High Box")}},
          kViewCurrent, &ToolRenderPanel::OnRadioViewPoint);
    section->Add(new myStaticText(this, wxID_ANY, _("Filename:")), 0, wxALL, 5);
    fileName = new ZeqTextCtrl(this, wxID_ANY, _("Best_Drill_Ever"), wxDefaultPosition, wxSize(112, 20), 0,
                               wxDefaultValidator, "text");
    section->Add(fileName, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    section->Add(new myStaticText(this, wxID_ANY, _("Location:")), 0, wxALL, 5);
    locationText = new myStaticText(this, wxID_ANY, wxEmptyString);
    section->Add(locationText, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    changeButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Change"));
    section->Add(changeButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    renderButton = new myPropertiesButton(this, wxID_ANY, _("Render"));
    section->Add(renderButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    LayoutSections();
    Layout();
    // Needs locationText and sectionSizer[0], so it has to follow the building of the controls.
    UpdateToolDisplay();
    changeButton->Bind(wxEVT_BUTTON, &ToolRenderPanel::OnButtonChange, this);
    renderButton->Bind(wxEVT_BUTTON, &ToolRenderPanel::OnButtonRender, this);
}

ToolRenderPanel::~ToolRenderPanel()
{
    // The view, its pane and the main window outlive this panel, so their size limits must be
    // lifted here or they would stay in force after it closes.
    prv_ReleaseViewSize();
    changeButton->Unbind(wxEVT_BUTTON, &ToolRenderPanel::OnButtonChange, this);
    renderButton->Unbind(wxEVT_BUTTON, &ToolRenderPanel::OnButtonRender, this);
}

wxWindow* ToolRenderPanel::prv_View() const
{
    return panelMain != nullptr ? panelMain->GetGLWindow() : nullptr;
}

wxString ToolRenderPanel::GetLocationText() const
{
    return locationText->GetLabel();
}

// Works out the scale for each axis with one margin on both sides and takes the larger, so that
// the tighter axis still fits. A canvas of 360 by 160 with margins of 15 in a view of 390 by 100
// pixels gives 390/390 = 1 and 190/100 = 1.9, hence 1.9/10 = 0.19.
float ToolRenderPanel::WholeCanvasZoom(float widthFeet, float depthFeet, float majorWidthFeet, float majorDepthFeet,
                                       const wxSize& viewPixels)
{
    // A view that has not been laid out can report a size of zero; the floor of 1 keeps the
    // divisions defined.
    const float w = static_cast<float>(std::max(viewPixels.x, 1));
    const float h = static_cast<float>(std::max(viewPixels.y, 1));
    const float sx = (widthFeet + 2.0f * majorWidthFeet) / w;
    const float sy = (depthFeet + 2.0f * majorDepthFeet) / h;
    return (sx >= sy ? sx : sy) / 10.0f;
}

wxString ToolRenderPanel::ShortFolderText(const wxString& folder)
{
    // DirName takes the whole string as a folder, so the last part counts as a directory and not
    // as a file name. On a Unix path, /home/band/shows has three names and becomes /.../shows,
    // while /home/band has two and stays in full.
    const wxFileName path = wxFileName::DirName(folder);
    const wxArrayString& names = path.GetDirs();
    if (names.size() > 2)
        return path.GetVolume() + "/.../" + names.back();
    return path.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

void ToolRenderPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    UpdateLocationText();
    // Whole Production does not depend on the timeline, so its range is left alone here.
    if (captureRangeChoice == kPlaybackRange)
        CopyPlaybackRange();
}

// Copies the two ends of the active range. With no timeline shown, captureRange keeps what it had.
void ToolRenderPanel::CopyPlaybackRange()
{
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
    {
        const PlaybackRange active = timeline->GetActivePlaybackRange();
        captureRange.SetStart(active.GetStart());
        captureRange.SetEnd(active.GetEnd());
    }
}

void ToolRenderPanel::UpdateLocationText()
{
    locationText->SetLabel(ShortFolderText(location));
    // The new text may have another width, so the section is laid out again to keep it centred.
    // The tooltip carries the full path that the label may shorten.
    sectionSizer[0]->Layout();
    locationText->SetToolTip(location);
    Refresh(true);
    Update();
}

void ToolRenderPanel::SetCaptureSize(int id)
{
    captureSizeChoice = id;
    wxSize size;
    switch (id)
    {
    case kSize800x600:
        size = wxSize(800, 600);
        break;
    case kSize1280x720:
        size = wxSize(1280, 720);
        break;
    case kSize1920x1080:
        size = wxSize(1920, 1080);
        break;
    // Current Frame has no pixel size of its own: the choice is recorded and the view is left as
    // it is.
    default:
        return;
    }
    prv_HoldViewSize(size);
    GetWindowServices().RefreshDrillView();
}

// Pins the view by giving it equal least and greatest sizes, asks its pane for the same, and then
// enlarges the main window until the pane has room. It may run many times with different sizes;
// only the first run saves the earlier layout.
void ToolRenderPanel::prv_HoldViewSize(const wxSize& size)
{
    wxWindow* view = prv_View();
    ToolHost* host = ToolHost::Get();
    if (view == nullptr || host == nullptr || panelMain == nullptr)
        return;
    wxFrame* frame = host->GetMainWindow();
    wxWindow* centre = panelMain->GetPaneWindow();
    wxAuiManager& panes = host->GetAuiManager();
    wxAuiPaneInfo& pane = panes.GetPane(centre);
    // Saved once only, since a second hold would otherwise record the limits set by the first one
    // as the original layout.
    if (!savedLayout.held)
    {
        savedLayout.held = true;
        savedLayout.viewMin = view->GetMinSize();
        savedLayout.viewMax = view->GetMaxSize();
        // GetPane answers with an invalid entry when the manager does not know the window, so the
        // pane is read and changed only if IsOk.
        if (pane.IsOk())
        {
            savedLayout.paneMin = pane.min_size;
            savedLayout.paneMax = pane.max_size;
        }
        savedLayout.frameMin = frame->GetMinSize();
    }
    // The view's least and largest size are the capture size, and its pane asks the layout for
    // at least that much; the view has no border, so its size is its client size.
    view->SetMinClientSize(size);
    view->SetMaxClientSize(size);
    if (pane.IsOk())
        pane.MinSize(size).MaxSize(size);
    // The new pane limits take effect only after Update, and the client size measured below
    // depends on them.
    panes.Update();
    centre->Layout();
    // A window too small for the pane grows by what the pane lacks (a maximized one is restored
    // first, since it keeps its size otherwise). The window may then reach past the screen's edge:
    // the view keeps the capture size all the same.
    for (int pass = 0; pass < 3; ++pass)
    {
        // For a size of 1280x720 and a pane of 1000x800 this is 280 by -80; the window then grows
        // by 280 in width and keeps its height.
        const wxSize lacking = size - centre->GetClientSize();
        if (lacking.x <= 0 && lacking.y <= 0)
            break;
        // The window's size is saved just before the first growth, so a window that was large
        // enough is not resized on release.
        if (!savedLayout.frameGrown)
        {
            savedLayout.frameGrown = true;
            savedLayout.frameSize = frame->GetSize();
            savedLayout.frameMaximized = frame->IsMaximized();
        }
        if (frame->IsMaximized())
            frame->Maximize(false);
        frame->SetSize(frame->GetSize() + wxSize(std::max(lacking.x, 0), std::max(lacking.y, 0)));
        panes.Update();
        centre->Layout();
    }
    // The window cannot be made too small for the view while the size is held.
    const wxSize least = frame->GetSize() + size - centre->GetClientSize();
    // The least size is the window less any room the pane has to spare. A window of 1400x900 with
    // a pane of 1280x800 and a size of 1280x720 gives 1400x820. It never goes below the minimum
    // the window had before.
    frame->SetMinSize(wxSize(std::max(least.x, savedLayout.frameMin.x), std::max(least.y, savedLayout.frameMin.y)));
}

// Undoes prv_HoldViewSize; without a hold it does nothing.
void ToolRenderPanel::prv_ReleaseViewSize()
{
    // A window being torn down (with its children, the view among them) keeps no layout.
    if (!savedLayout.held)
        return;
    // Cleared before the checks below, so the saved layout counts as used even when one of them
    // ends the release early.
    savedLayout.held = false;
    ToolHost* host = ToolHost::Get();
    if (host == nullptr || host->GetMainWindow()->IsBeingDeleted() || panelMain == nullptr)
        return;
    wxFrame* frame = host->GetMainWindow();
    wxWindow* centre = panelMain->GetPaneWindow();
    wxWindow* view = prv_View();
    if (view == nullptr)
        return;
    view->SetMinSize(savedLayout.viewMin);
    view->SetMaxSize(savedLayout.viewMax);
    if (wxAuiPaneInfo& pane = host->GetAuiManager().GetPane(centre); pane.IsOk())
        pane.MinSize(savedLayout.paneMin).MaxSize(savedLayout.paneMax);
    // The earlier minimum returns before the earlier size, which can be smaller than the minimum
    // set by the hold.
    frame->SetMinSize(savedLayout.frameMin);
    if (savedLayout.frameGrown)
    {
        // The normal size is set first and the window maximized after it, the reverse of the order
        // used when it was grown.
        frame->SetSize(savedLayout.frameSize);
        if (savedLayout.frameMaximized)
            frame->Maximize(true);
    }
    // The panes are laid out again by whoever closes the panel, once its own pane has gone; the
    // view takes its pane's size back at once.
    centre->Layout();
}

void ToolRenderPanel::OnRadioCaptureRange(wxCommandEvent& event)
{
    if (auto* button = dynamic_cast<wxSkinRadiobutton*>(event.GetEventObject()))
        button->SetValue(true);
    Update();
    captureRangeChoice = event.GetId();
    // The whole production runs from set 1 to the last set, both at count 0: with 12 sets, from
    // (1, 0, 0) to (12, 0, 0).
    if (captureRangeChoice == kWholeProduction)
    {
        captureRange.SetStart(DrillLocation(1, 0, 0));
        captureRange.SetEnd(DrillLocation(DrillSetListSingleton::Instance()->GetNumberOfSets(), 0, 0));
    }
    else
        CopyPlaybackRange();
}

void ToolRenderPanel::OnRadioCaptureSize(wxCommandEvent& event)
{
    if (auto* button = dynamic_cast<wxSkinRadiobutton*>(event.GetEventObject()))
        button->SetValue(true);
    Update();
    SetCaptureSize(event.GetId());
}

void ToolRenderPanel::OnRadioViewPoint(wxCommandEvent& event)
{
    using namespace toolrenderpanel_detail;
    if (auto* button = dynamic_cast<wxSkinRadiobutton*>(event.GetEventObject()))
        button->SetValue(true);
    Update();
    // The camera may be missing; the view mode and the capture size are still applied then.
    Gui* gui = GetGui();
    Camera* camera = gui != nullptr ? gui->GetCamera() : nullptr;
    int viewMode = k3DView;
    VECTOR3 eye;
    switch (event.GetId())
    {
    case kView2DWholeCanvas:
    {
        viewMode = k2DView;
        wxWindow* view = prv_View();
        if (camera != nullptr && view != nullptr)
        {
            FieldGeometry& field = gui->GetFieldGeometry();
            // The zoom depends on the view's present client size, so it is computed for the pixels
            // the canvas has to fit into at this moment.
            camera->SetOrthoZoom(WholeCanvasZoom(gui->GetCanvasWidthFeet(), gui->GetCanvasDepthFeet(),
                                                 field.GetMajorGridDistance(0), field.GetMajorGridDistance(1),
                                                 view->GetClientSize()));
        }
        break;
    }
    case kView3DHighBox:
        eye = VECTOR3(0.0f, -21.49f, 21.62f);
        break;
    case kView3DLowBox:
        eye = VECTOR3(0.0f, -15.71f, 14.14f);
        break;
    // Current means keeping the camera, the view mode and the size as they are.
    default:
        return;
    }
    if (ToolHost* frame = ToolHost::Get())
        frame->SetViewMode(viewMode, false);
    // The size is applied again after the change of view mode, and the camera is placed last, just
    // before the redraw.
    SetCaptureSize(captureSizeChoice);
    if (camera != nullptr)
        camera->SetLocationAndFocus(eye, VECTOR3());
    GetWindowServices().RefreshDrillView();
}

void ToolRenderPanel::OnButtonChange(wxCommandEvent&)
{
    {
        wxDirDialog dialog(nullptr, "Choose input directory", location,
                           wxDD_DEFAULT_STYLE | wxRESIZE_BORDER | wxDD_DIR_MUST_EXIST);
        if (PromptService::Instance().ShowDialog(dialog) == wxID_OK)
        {
            location = dialog.GetPath();
            UpdateToolDisplay();
        }
    }
    const int offset = GetScrollOffset();
    // The scroll offset is taken out for the layout and put back after it, so the sizer places the
    // controls as if unscrolled and the user's scroll position is kept.
    ScrollBy(-offset);
    sectionSizer[0]->Layout();
    ScrollBy(offset);
    Refresh(true);
    Update();
}

void ToolRenderPanel::OnButtonRender(wxCommandEvent&)
{
}
