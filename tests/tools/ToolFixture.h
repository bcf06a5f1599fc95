// The shared fixture of the tool tests: the real main window under Xvfb with a small drill (one
// set, a roster of performers), a harness that opens tools by id and docks their panels, the field
// view's mouse input at field points, and the toolkit's own control events delivered to a panel's
// controls (buttons, lock and check boxes, radio buttons, spin controls, sliders, combo boxes,
// choices). Tests check the model and the undo history.
//
// Tools are opened through the tool registry when it runs; until then the harness plays its part:
// it creates the tool from a factory, docks its panel as "ToolPane", sets the tool mode and answers
// the model's questions about the current tool. The mouse follows the field view's own path: a
// press goes to the tool while it takes canvas clicks (GL_Window::offerCanvasClick, which snaps
// the point and sets the drag category), drags go to the set list's form drag or to the tool by
// that category, and a release ends a tool drag and refreshes the tool's panel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

#include "content/ContentFolder.h"
#include "drill/BullPen.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "forms/Dot.h"
#include "forms/Form.h"
#include "foundation/GlobalSettings.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWindowServices.h"
#include "frame/PumpUntil.h"
#include "platform/ScriptedPromptService.h"
#include "support/TestSupport.h"
#include "frame/PanelMain.h"
#include "tools/Tool.h"
#include "widgets/ToolPanel.h"
#include "tools/ToolSingleton.h"
#include "widgets/ControlsTestSupport.h"
#include "tools/forms/FormToolFactory.h"
#include "tools/forms/ToolForm.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/wxSkinSlider.h"
#include "widgets/wxSkinWindow.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace zeq::test
{
// Opens tools by id, through the registry when it runs, else by itself; answers the model's tool
// questions for the tool it opened and hands the rest to the main window's services.
class ToolHarness : public FrameWindowServices
{
public:
    using Factory = std::function<Tool*(int id)>;

    explicit ToolHarness(DrillFrame* frame) : frame(frame) {}
    ~ToolHarness() override { Close(); }

    // The tools of other families are added by their tests.
    void AddFactory(Factory factory) { factories.push_back(std::move(factory)); }

    static ToolSingleton* Registry() { return ToolSingleton::Instance(); }

    // Makes the tool with that id current; true when it is current afterwards.
    bool Open(int id)
    {
        if (ToolSingleton* registry = Registry())
            return registry->SetTool(id);
        if (tool != nullptr && id == toolId)
        {
            if (FormToolFactory::IsFormTool(id))
                toolMode = 1102;
            tool->UpdateToolDisplay();
            return true;
        }
        Close();
        if (FormToolFactory::IsFormTool(id))
            toolMode = 1102;
        Tool* created = FormToolFactory::Create(id);
        for (const Factory& factory : factories)
            if (created == nullptr)
                created = factory(id);
        if (created == nullptr)
            return false;
        tool = created;
        toolId = id;
        panel = tool->CreateToolPanel(frame);
        if (panel != nullptr)
        {
            wxAuiPaneInfo pane;
            pane.Name("ToolPane").Caption(FormToolFactory::Caption(id)).Left().Position(0).MinSize(155, 150);
            frame->GetAuiManager().AddPane(panel, pane);
            frame->GetAuiManager().Update();
        }
        return true;
    }

    // Closes the current tool: its panel leaves the dock, then the tool is deleted.
    void Close()
    {
        if (ToolSingleton* registry = Registry())
        {
            registry->SetTool(0);
            return;
        }
        if (tool == nullptr)
            return;
        if (panel != nullptr)
        {
            frame->GetAuiManager().DetachPane(panel);
            panel->Destroy();
            frame->GetAuiManager().Update();
        }
        // The id goes first: a form deselected while the tool is deleted no longer reaches it.
        toolId = 0;
        delete tool;
        tool = nullptr;
        panel = nullptr;
    }

    Tool* Current() { return Registry() ? Registry()->GetCurrentTool() : tool; }
    int CurrentId() { return Registry() ? Registry()->GetCurrentToolId() : toolId; }

    // ---- what model code asks about the active tool
    bool IsToolBusy() override { return Registry() ? FrameWindowServices::IsToolBusy() : tool && tool->IsBusy(); }
    int GetToolMode() override { return Registry() ? FrameWindowServices::GetToolMode() : toolMode; }
    int GetToolId() override { return Registry() ? FrameWindowServices::GetToolId() : toolId; }
    void SetTool(int id) override
    {
        if (Registry())
            FrameWindowServices::SetTool(id);
        else
            Open(id);
    }
    bool HasActiveTool() override { return Registry() ? FrameWindowServices::HasActiveTool() : tool != nullptr; }
    void UpdateToolDisplay() override
    {
        if (Registry())
            FrameWindowServices::UpdateToolDisplay();
        else if (tool != nullptr)
            tool->UpdateToolDisplay();
    }
    void SetCurrentFormOfTool(std::shared_ptr<Form> form) override
    {
        if (Registry())
            FrameWindowServices::SetCurrentFormOfTool(std::move(form));
        else if (auto* formTool = dynamic_cast<ToolForm*>(tool))
            formTool->SetCurrentForm(std::move(form));
    }
    void DeselectFormInTool(const std::string& name) override
    {
        if (Registry())
            FrameWindowServices::DeselectFormInTool(name);
        else if (auto* formTool = dynamic_cast<ToolForm*>(tool))
            formTool->OnFormDeselected(name);
    }
    // The tool mode; the registry, when it runs, takes it too (leaving path mode closes the paths tool).
    void SetToolMode(int mode)
    {
        toolMode = mode;
        if (ToolSingleton* registry = Registry())
            registry->SetToolMode(mode);
    }

private:
    DrillFrame* frame;
    std::vector<Factory> factories;
    Tool* tool = nullptr;
    ToolPanel* panel = nullptr;
    int toolId = 0;
    int toolMode = 1101;
};

class ToolFixture : public ::testing::Test
{
public:
    static constexpr int kPerformers = 12;

    static void SetUpTestSuite()
    {
        folders = new ScopedUserFolders();
        // Each suite is a new start: the settings are those of its own user folder.
        GlobalSettings::DestroyInstance();
        content = new ContentFolder();
        // The main window's view makes its Gui, as the program's does, rather than taking one an
        // earlier suite made outside the content folder (its figures would never load).
        Gui::DestroyInstance();
        frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(980, 750),
                               wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
        frame->Show();
        ASSERT_TRUE(WaitUntilOnScreen(frame->GetPanelMain()->GetGLWindow()));
        frame->GetPanelMain()->Initialize();
        harness = new ToolHarness(frame);
        previousServices = WindowServices::Install(harness);
    }
    static void TearDownTestSuite()
    {
        harness->Close();
        WindowServices::Install(previousServices);
        delete harness;
        harness = nullptr;
        if (!DrillFrame::IsShutdownDone())
        {
            ScriptedPromptService prompts;
            prompts.ReplyToMessage(wxNO);
            frame->Close(true);
        }
        PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        delete content;
        delete folders;
    }

    // A fresh drill for each test: one set of 8 counts, the roster, an empty undo history.
    void SetUp() override
    {
        // The mode goes first: in path mode, closing the tool would open the paths tool again.
        harness->SetToolMode(1101);
        harness->Close();
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        sets->ClearSetList();
        // The field, its grid and snapping are a new drill's, not those of a drill an earlier suite
        // opened.
        sets->GetFieldGeometry().ResetField();
        // The bull pen's rows hold the earlier test's performers: it starts empty, as a new drill's.
        sets->GetFieldGeometry().SetBullPen(std::make_shared<BullPen>());
        sets->AddNewSet(8, -1, false, true);
        // The times of a new drill: no music and no set times of a drill an earlier test opened
        // (a drill saved here would name that music, and opening it would ask for the file).
        sets->GetTimelineModel().Reset();
        sets->SetCurrentSetAndCount(1, 0);
        sets->DeSelectAllForms();
        PerformerListSingleton::Instance()->Reset();
        performerIds.clear();
        for (int i = 0; i < kPerformers; ++i)
            performerIds.push_back(PerformerListSingleton::Instance()->CreatePerformer(0.0f, 0.0f, "James")->GetName());
        Undo().ClearAll();
    }
    void TearDown() override
    {
        harness->Close();
        Undo().ClearAll();
        RunPending();
    }

    // ---- the tool and its panel
    static bool OpenTool(int id)
    {
        const bool opened = harness->Open(id);
        RunPending();
        return opened;
    }
    static Tool* CurrentTool() { return harness->Current(); }
    template <class T> static T* ToolAs() { return dynamic_cast<T*>(harness->Current()); }
    template <class T> static T* PanelAs()
    {
        Tool* tool = harness->Current();
        return tool ? dynamic_cast<T*>(tool->GetPanel()) : nullptr;
    }
    static ToolHarness& Harness() { return *harness; }
    static DrillFrame* Frame() { return frame; }
    // The tool pane's close button, as the pane manager reports it.
    static void ClosePaneOfTool()
    {
        wxAuiManager& panes = Frame()->GetAuiManager();
        wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
        close.SetManager(&panes);
        close.SetPane(&panes.GetPane("ToolPane"));
        Frame()->GetEventHandler()->ProcessEvent(close);
        RunPending();
    }
    // Sends a command of the main window (a tool or mode command) as its menu item does.
    static void FrameCommand(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
        RunPending();
    }

    // ---- the drill
    static DrillSet* CurrentSet() { return DrillSetListSingleton::Instance()->GetDrillSetAt(-1); }
    // Appends a set of 8 counts to the drill and to every performer (counts past 0 exist only in a
    // set before the last).
    static void AddSet()
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        sets->AddNewSet(8, -1, false, true);
        PerformerListSingleton::Instance()->InsertSetForAll(8, sets->GetNumberOfSets());
    }
    static int FormCount() { return CurrentSet()->GetNumberOfForms(); }
    static std::shared_ptr<Form> FormAt(int i) { return CurrentSet()->GetFormAt(i); }
    static UndoSingleton& Undo() { return *UndoSingleton::Instance(); }
    // Puts performers first .. first + count - 1 on the form's dots, in order.
    void PlacePerformers(Form& form, int first, int count)
    {
        for (int i = 0; i < count; ++i)
            form.PlacePerformerOnDot(performerIds[static_cast<std::size_t>(first + i)], i);
        form.MoveAllPerformers();
    }
    // The performer ids on the form's dots, "" for an empty dot.
    static std::vector<std::string> DotIds(const Form& form);

    // ---- the field view's mouse input at field points
    static GL_Window* View() { return frame->GetPanelMain()->GetGLWindow(); }
    static void Press(float x, float y)
    {
        const VECTOR3 point(x, y, 0.0f);
        PerformerListSingleton* performers = PerformerListSingleton::Instance();
        performers->mouseDownPoint = point;
        performers->lastMousePoint = point;
        Tool* tool = harness->Current();
        if (tool != nullptr && tool->TakesCanvasClicks())
            View()->offerCanvasClick([tool](const VECTOR3& at) { return tool->LeftMouseDown(at); },
                                     harness->CurrentId(), point);
        RunPending();
    }
    static void DragTo(float x, float y)
    {
        const VECTOR3 point(x, y, 0.0f);
        PerformerListSingleton* performers = PerformerListSingleton::Instance();
        const VECTOR3 previous = performers->lastMousePoint;
        performers->lastMousePoint = point;
        performers->mouseDownPoint = previous;
        if (View()->GetPickCategory() == GL_Window::kForms)
            DrillSetListSingleton::Instance()->DragForms(x, y);
        else if (View()->GetPickCategory() == GL_Window::kToolObjects && harness->Current() != nullptr)
            harness->Current()->OnMouseMotion(point);
        RunPending();
    }
    static void Release(float x, float y)
    {
        const VECTOR3 point(x, y, 0.0f);
        if (View()->GetPickCategory() == GL_Window::kToolObjects && harness->Current() != nullptr)
            harness->Current()->OnMouseUp(point);
        harness->UpdateToolDisplay();
        RunPending();
    }
    // A click: press and release at the same point.
    static void ClickField(float x, float y)
    {
        Press(x, y);
        Release(x, y);
    }
    // The point as the field's grid snaps it.
    static VECTOR3 Snapped(float x, float y) { return Form::SnapPoint(VECTOR3(x, y, 0.0f)); }
    // A press on form i's part (a point or a handle) as the field view's pick delivers it.
    static void PickForm(int index, int part)
    {
        const int names[3] = {201, index, part};
        DrillSetListSingleton::Instance()->ProcessMouseHits(3, names);
        harness->UpdateToolDisplay();
        RunPending();
    }

    // ---- the panel's controls, found by id (and kind, where ids repeat)
    template <class T> static T* Control(int id)
    {
        Tool* tool = harness->Current();
        if (tool == nullptr || tool->GetPanel() == nullptr)
            return nullptr;
        for (wxWindow* child : tool->GetPanel()->GetChildren())
            if (auto* found = dynamic_cast<T*>(child); found != nullptr && child->GetId() == id)
                return found;
        return nullptr;
    }
    // A left click in the middle of a skinned button, check box or radio button.
    static void ClickOn(wxWindow* window)
    {
        ASSERT_NE(window, nullptr);
        const wxPoint middle(window->GetSize().x / 2, window->GetSize().y / 2);
        Click(window, middle);
        RunPending();
    }
    static void ClickControl(int id) { ClickOn(Control<wxSkinWindow>(id)); }
    // Types the value into the spin control's text and presses Enter.
    template <class Spin> static void TypeInto(int id, const wxString& text)
    {
        Spin* spin = Control<Spin>(id);
        ASSERT_NE(spin, nullptr) << id;
        spin->GetTextCtrl()->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, spin->GetTextCtrl()->GetId());
        enter.SetEventObject(spin->GetTextCtrl());
        spin->GetTextCtrl()->GetEventHandler()->ProcessEvent(enter);
        RunPending();
    }
    static void TypeInt(int id, int value) { TypeInto<mySpinCtrl>(id, wxString::Format("%d", value)); }
    static void TypeFloat(int id, float value) { TypeInto<mySpinCtrlFloat>(id, wxString::Format("%.2f", value)); }
    // Presses the slider where its knob stands for the value, and lets go.
    static void SlideTo(int id, int value)
    {
        auto* slider = Control<wxSkinSlider>(id);
        ASSERT_NE(slider, nullptr);
        const int height = slider->GetSize().y / 2;
        int x = 0;
        while (x < slider->GetSize().x && slider->ValueAt(wxPoint(x, height)) < value)
            ++x;
        Mouse(slider, wxEVT_LEFT_DOWN, wxPoint(x, height), true);
        Mouse(slider, wxEVT_LEFT_UP, wxPoint(x, height), false);
        RunPending();
    }
    // Chooses item index of a combo box or a choice, as the toolkit reports it.
    template <class Box> static void Choose(Box* box, int index, wxEventType type)
    {
        ASSERT_NE(box, nullptr);
        box->SetSelection(index);
        wxCommandEvent chosen(type, box->GetId());
        chosen.SetEventObject(box);
        chosen.SetInt(index);
        box->GetEventHandler()->ProcessEvent(chosen);
        RunPending();
    }
    static void ChooseSegment(int index) { Choose(Control<wxComboBox>(526), index, wxEVT_COMBOBOX); }

    std::vector<std::string> performerIds;

private:
    static inline ScopedUserFolders* folders = nullptr;
    static inline ContentFolder* content = nullptr;
    static inline DrillFrame* frame = nullptr;
    static inline ToolHarness* harness = nullptr;
    static inline WindowServices* previousServices = nullptr;
};

inline std::vector<std::string> ToolFixture::DotIds(const Form& form)
{
    std::vector<std::string> out;
    for (const Dot* dot : form.GetDots())
        out.push_back(dot->GetStoredPerformerName());
    return out;
}
} // namespace zeq::test
