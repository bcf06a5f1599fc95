/*
 * Carries out the window-service calls by finding the live target at the moment of each call and
 * passing the work on. The main panel, timeline, print page, camera, tools and music player are
 * tested for null first, so a call made without them does nothing or gives a fixed fallback
 * answer. The field, texture and marker drawing calls use the result of GetGui() directly and
 * therefore need the Gui to exist already. No target is remembered between calls, so a window that
 * is replaced is picked up by the next call.
 */
#include "frame/FrameWindowServices.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "frame/ApplicationServices.h"
#include "frame/DrillFrame.h"
#include "drill/PerformerMarker.h"
#include "timeline/DrillMediaCtrl.h"
#include "frame/PanelMain.h"
#include "timeline/PanelTimeline.h"
#include "tools/ToolSingleton.h"
#include "tools/forms/ToolForm.h"
#include "tools/paths/ToolPaths.h"
#include "print/DrillPanel.h"
#include "print/PageTextBoxEditor.h"
#include "tools/props/ToolProps.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace
{
// Null both when there is no frame and when the frame has no main panel; callers need only the one
// test.
PanelMain* MainPanel()
{
    DrillFrame* frame = DrillFrame::GetFrame();
    return frame ? frame->GetPanelMain() : nullptr;
}

PanelTimeline* TimelinePanel()
{
    return PanelTimeline::GetShown();
}

DrillPanel* PrintPage()
{
    return PanelMain::GetShownDrillPanel();
}

Camera* FieldCamera()
{
    Gui* gui = GetGui();
    return gui ? gui->GetCamera() : nullptr;
}

// The cast gives null when the current tool is of another kind as well as when no tool is current,
// so the form calls below reach a form tool or nobody.
ToolForm* CurrentFormTool()
{
    ToolSingleton* tools = ToolSingleton::Instance();
    return tools ? dynamic_cast<ToolForm*>(tools->GetCurrentTool()) : nullptr;
}
} // namespace

// ---- The main view ----

int FrameWindowServices::GetViewMode()
{
    PanelMain* panel = MainPanel();
    // Without a main panel the mode reads as 0, which a caller cannot tell from a panel that
    // reports 0.
    return panel ? panel->GetViewMode() : 0;
}

void FrameWindowServices::PrepareViewForPlayback()
{
    if (GL_Window* view = GL_Window::GetFieldView())
        view->DrawAheadUnseen();
}

// Closes unfinished edits in the field view, then the print page, then the timeline. Each window
// is tested by itself, so one that is absent does not keep the others from ending theirs.
void FrameWindowServices::EndEditsForPlayback()
{
    if (GL_Window* view = GL_Window::GetFieldView())
        view->EndLeftGesture();
    if (DrillPanel* page = PrintPage())
        page->EndEditsForPlayback();
    if (PanelTimeline* timeline = TimelinePanel())
        timeline->EndEditsForPlayback();
}

void FrameWindowServices::StartPlaybackTicks()
{
    if (PanelMain* panel = MainPanel())
        panel->StartPlaybackTicks();
}

void FrameWindowServices::UpdateView()
{
    if (PanelMain* panel = MainPanel())
        panel->UpdateView();
}

void FrameWindowServices::RefreshDrillView()
{
    if (DrillFrame* frame = DrillFrame::GetFrame())
        frame->RefreshDrillView();
}

void FrameWindowServices::CreateField()
{
    GetGui()->CreateField();
}

void FrameWindowServices::CreateGrid()
{
    GetGui()->CreateGrid();
}

void FrameWindowServices::CreateSkyboxTextures()
{
    GetGui()->CreateSkyboxTextures();
}

bool FrameWindowServices::LoadFloorTexture(const wxString& path)
{
    return GetGui()->LoadFloorTexture(path);
}

void FrameWindowServices::ClearFloorTexture()
{
    GetGui()->ClearFloorTexture();
}

// ---- Field-view drawing ----

void FrameWindowServices::DrawDot()
{
    GetGui()->DrawDot();
}

void FrameWindowServices::DrawTriangleMarker()
{
    GetGui()->DrawTriangleMarker();
}

void FrameWindowServices::DrawFocusMarker()
{
    GetGui()->DrawFocusMarker();
}

wxBitmap FrameWindowServices::CreatePerformerMarkerBitmap(const wxString& markerFile, const wxColour& colour)
{
    return GetGui()->CreatePerformerMarkerBitmap(markerFile, colour);
}

void FrameWindowServices::DrawPerformerMarker(const wxString& markerFile)
{
    // This call carries no position, so a default-constructed VECTOR3 is passed in its place.
    GetGui()->DrawPerformerMarker(markerFile, VECTOR3());
}

bool FrameWindowServices::QueuePerformerMarker(const wxString& markerFile, float x, float y, float z,
                                               const float rgba[4])
{
    GetGui()->QueuePerformerMarker(markerFile, x, y, z, rgba);
    // The answer is fixed: it says that this service takes queued markers, not that the marker
    // file could be loaded.
    return true;
}

void FrameWindowServices::DrawQueuedPerformerMarkers()
{
    GetGui()->DrawQueuedPerformerMarkers();
}

void FrameWindowServices::DrawEquipmentIcon(int equipmentId)
{
    GetGui()->DrawEquipmentIcon(equipmentId);
}

void FrameWindowServices::DrawSimpleFigure(const wxColour& colour)
{
    GetGui()->DrawSimpleFigure(colour);
}

void FrameWindowServices::RenderCurrentFigure(int part)
{
    GetGui()->RenderCurrentModel(part);
}

void FrameWindowServices::DrawGLChars(const wxString& text)
{
    GetGui()->DrawGLChars(text);
}

void FrameWindowServices::QueueGLChars(const wxString& text, float x, float y)
{
    GetGui()->QueueGLChars(text, x, y);
}

void FrameWindowServices::DrawQueuedGLChars()
{
    GetGui()->DrawQueuedGLChars();
}

void FrameWindowServices::DrawSelectionHighlight()
{
    GetGui()->DrawSelectionHighlight();
}

void FrameWindowServices::DrawDiamondMarker()
{
    GetGui()->DrawDiamondMarker();
}

wxBitmap FrameWindowServices::GetPlainPerformerMarker(const wxString& markerFile)
{
    PerformerMarker* marker = GetGui()->GetPerformerMarker(markerFile);
    // A marker that is not found gives an invalid wxBitmap, so the caller has to test IsOk()
    // before drawing it.
    return marker ? marker->GetBitmap() : wxBitmap();
}

void FrameWindowServices::DrawSelectionMark(wxDC& dc, const wxPoint& point)
{
    GetGui()->DrawSelectionMark(dc, point);
}

wxPoint FrameWindowServices::GetCanvasImageOrigin()
{
    // The pointer leads to two ints, x and then y. A null pointer becomes (0, 0), which looks the
    // same as an image that starts in the canvas corner.
    const int* origin = GetGui()->GetCanvasImageOrigin();
    return origin ? wxPoint(origin[0], origin[1]) : wxPoint(0, 0);
}

// ---- Music and the bell ----

bool FrameWindowServices::IsMusicLoaded()
{
    DrillMediaCtrl* music = DrillMediaCtrl::Instance();
    return music && music->IsLoaded();
}

bool FrameWindowServices::IsMusicPlaying()
{
    DrillMediaCtrl* music = DrillMediaCtrl::Instance();
    return music && music->GetState() == 2 /* playing */;
}

// A time of zero or more is a position in the music; a negative one is a wait before the music
// starts. With ms = 1500 it seeks to 1500 and plays at once, while ms = -1500 calls
// DelayedPlay(1500). Nothing happens when no music is loaded.
void FrameWindowServices::PlayMusicFrom(std::int64_t ms)
{
    DrillMediaCtrl* music = DrillMediaCtrl::Instance();
    if (!music || !music->IsLoaded())
        return;
    if (ms >= 0)
    {
        // The seek comes before Play, so that the sound starts at ms and not where the player last
        // stood.
        music->Seek(ms);
        music->Play();
    }
    else
        music->DelayedPlay(-ms);
}

void FrameWindowServices::StopMusic()
{
    DrillMediaCtrl* music = DrillMediaCtrl::Instance();
    if (music && music->IsLoaded())
        music->Stop();
}

void FrameWindowServices::RingBell()
{
    wxBell();
}

// ---- The camera ----

bool FrameWindowServices::GetCameraState(CameraSummary& state)
{
    // On false the caller's state is left as it was, so its fields mean something only after a
    // true result.
    Camera* camera = FieldCamera();
    if (!camera)
        return false;
    state.viewType = camera->GetViewType();
    state.orthoZoom = camera->GetOrthoZoom();
    state.zoom = camera->GetZoom();
    return true;
}

// Focus height and pan mode change together: following gives height 0.4 with panning off, and
// leaving it gives 0 with panning on. Setting one without the other would leave the camera half in
// each mode.
void FrameWindowServices::SetCameraFollowing(bool following)
{
    if (Camera* camera = FieldCamera())
    {
        camera->SetFocusHeight(following ? 0.4f : 0.0f);
        camera->SetPanMode(!following);
    }
}

// ---- The active tool ----

bool FrameWindowServices::IsToolBusy()
{
    ToolSingleton* tools = ToolSingleton::Instance();
    return tools && tools->IsToolBusy();
}

int FrameWindowServices::GetToolMode()
{
    ToolSingleton* tools = ToolSingleton::Instance();
    // The fallback comes from the base class instead of a number written here, so the default mode
    // is defined in one place.
    return tools ? tools->GetToolMode() : WindowServices::GetToolMode();
}

int FrameWindowServices::GetToolId()
{
    ToolSingleton* tools = ToolSingleton::Instance();
    return tools ? tools->GetCurrentToolId() : 0;
}

bool FrameWindowServices::IsCurrentPropOfTool(const std::string& performerName)
{
    ToolSingleton* tools = ToolSingleton::Existing();
    // Null when another kind of tool is current; the answer is then false for whatever name is
    // asked about.
    auto* props = tools ? dynamic_cast<ToolProps*>(tools->GetCurrentTool()) : nullptr;
    return props != nullptr && props->IsCurrentProp(performerName);
}

bool FrameWindowServices::IsChineseLocale()
{
    return ApplicationServices::Instance().IsChineseLocale();
}

void FrameWindowServices::BeginDocumentWork()
{
    if (DrillFrame* frame = DrillFrame::GetFrame())
        frame->BeginDocumentWork();
}

void FrameWindowServices::EndDocumentWork()
{
    if (DrillFrame* frame = DrillFrame::GetFrame())
        frame->EndDocumentWork();
}

bool FrameWindowServices::IsCloseHeld()
{
    DrillFrame* frame = DrillFrame::GetFrame();
    return frame != nullptr && frame->IsCloseHeld();
}

int FrameWindowServices::GetDefaultToolId()
{
    ToolSingleton* tools = ToolSingleton::Instance();
    return tools ? tools->GetDefaultToolId() : 0;
}

void FrameWindowServices::SetTool(int id)
{
    if (ToolSingleton* tools = ToolSingleton::Instance())
        tools->SetTool(id);
}

bool FrameWindowServices::HasActiveTool()
{
    ToolSingleton* tools = ToolSingleton::Instance();
    return tools && tools->HasActiveTool();
}

void FrameWindowServices::UpdateToolDisplay()
{
    if (ToolSingleton* tools = ToolSingleton::Instance())
        tools->UpdateToolDisplay();
}

// The form arrives by value and is moved on to the tool. When the current tool is not a form tool,
// this reference to the form is simply released on return.
void FrameWindowServices::SetCurrentFormOfTool(std::shared_ptr<Form> form)
{
    if (ToolForm* tool = CurrentFormTool())
        tool->SetCurrentForm(std::move(form));
}

void FrameWindowServices::DeselectFormInTool(const std::string& name)
{
    if (ToolForm* tool = CurrentFormTool())
        tool->OnFormDeselected(name);
}

void FrameWindowServices::SetPathToolTarget(const std::string& performerId, int set, int subset)
{
    ToolSingleton* tools = ToolSingleton::Instance();
    // Only an open path tool can take a target; with another tool current the call ends before the
    // performer is looked up.
    auto* paths = tools ? dynamic_cast<ToolPaths*>(tools->GetCurrentTool()) : nullptr;
    if (paths == nullptr)
        return;
    // The performer is given first and the set and subset after it, and the id string serves as
    // the name to look up.
    paths->SetPerformer(PerformerListSingleton::Instance()->GetPerformerByName(performerId));
    paths->SetSetAndSubset(set, subset);
}

// ---- The timeline ----

void FrameWindowServices::EnableTimeline(bool enable)
{
    if (PanelTimeline* timeline = TimelinePanel())
        timeline->Enable(enable);
}

void FrameWindowServices::RepaintTimeline()
{
    if (PanelTimeline* timeline = TimelinePanel())
        timeline->Refresh();
}

// ---- The print-layout page ----

bool FrameWindowServices::HasPrintPage()
{
    return PrintPage() != nullptr;
}

void FrameWindowServices::RepaintPrintPage()
{
    // Refresh only marks the page for painting, background included; the drawing itself happens
    // when the paint event arrives.
    if (DrillPanel* page = PrintPage())
        page->Refresh(true);
}

void FrameWindowServices::FocusPrintPage()
{
    // A page the user cannot see takes no keyboard: in the field view the keys stay with it.
    DrillPanel* page = PrintPage();
    // IsShownOnScreen also looks at the parents, so a page that is itself shown but sits in a
    // hidden parent does not take the focus.
    if (page != nullptr && page->IsShownOnScreen())
        page->SetFocus();
}

std::shared_ptr<TextBoxEditor> FrameWindowServices::CreateTextBoxEditor(const wxRect& rect, const wxFont& font)
{
    DrillPanel* page = PrintPage();
    if (page == nullptr)
        return nullptr;
    // The editor is built on the current page, and the returned pointer is the only owner made
    // here: the caller keeps the editor alive by holding it.
    return std::make_shared<PageTextBoxEditor>(page, rect, font);
}

// Changes the set and then flags the page as out of date. It does not call the page's
// RequestRedraw; RequestPrintPageRedraw does that.
void FrameWindowServices::ShowSetOnPrintPage(int set)
{
    if (DrillPanel* page = PrintPage())
    {
        page->SetDrillSet(set);
        page->SetNeedsRedraw(true);
    }
}

void FrameWindowServices::RequestPrintPageRedraw()
{
    if (DrillPanel* page = PrintPage())
        page->RequestRedraw();
}

void FrameWindowServices::PositionTextBoxes()
{
    if (DrillPanel* page = PrintPage())
        page->PositionTextBoxes();
}

bool FrameWindowServices::GetMergeHalts()
{
    DrillPanel* page = PrintPage();
    // Without a page the answer is true, unlike the other yes-or-no queries here, which fall back
    // to false.
    return page ? page->GetMergeHalts() : true;
}

bool FrameWindowServices::IsPrintPagePrinting()
{
    DrillPanel* page = PrintPage();
    // No page counts as not printing.
    return page != nullptr && page->IsPrinting();
}
