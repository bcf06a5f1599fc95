// The uniform editor through the real windows: the stock uniform's "Save" looks as disabled as it
// is, and its edits are kept under a new name with "Save As".
#include "e2e/Session.h"

namespace e2e
{
namespace
{
int Brightness(Colour c)
{
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

// How far the label's ink stands out from the face of a button: the largest difference in brightness
// from the face (read at the button's left end, clear of the label) across the label's band.
int LabelContrast(const Image& button)
{
    const int face = Brightness(button.At(4, button.Height() / 2));
    int most = 0;
    for (int y = button.Height() / 4; y < button.Height() * 3 / 4; ++y)
        for (int x = button.Width() / 4; x < button.Width() * 3 / 4; ++x)
            most = std::max(most, std::abs(Brightness(button.At(x, y)) - face));
    return most;
}
} // namespace

class UniformEditorSession : public Session
{
protected:
    UniformEditorSession() { folderPerTest = true; }

    // Scrolls the tool panel back towards its top until the control is in sight.
    void ScrollToolPanelUpTo(const std::string& label)
    {
        const MapEntry panel = NthOfKind("wxSkinSlider", MainWindow().title, 0);
        const auto inSight = [&]
        {
            MapEntry entry;
            return run->Find(entry, label, MainWindow().title) && entry.rect.y >= panel.rect.y &&
                   entry.rect.y + entry.rect.h <= panel.rect.y + panel.rect.h;
        };
        MapEntry tool;
        ASSERT_TRUE(OpenToolPanel(tool)) << "no tool panel to scroll";
        run->WaitIdle();
        for (int i = 0; i < 40 && !inSight(); ++i)
        {
            desktop.Wheel(tool.rect.x + 3, panel.rect.y + panel.rect.h / 2, 1);
            run->WaitIdle();
        }
        ASSERT_TRUE(inSight()) << "\"" << label << "\" never came into sight in the tool panel";
    }

    // Types the name into the editor's name field, which moves once the typed name is free.
    void TypeName(const std::string& name)
    {
        const std::string main = MainWindow().title;
        const MapEntry box = NthOfKind("ZeqTextCtrl", main, 0);
        desktop.Click(box.rect.x + std::min(20, box.rect.w / 2), box.rect.CentreY());
        const auto holds = [&]
        {
            run->WaitIdle();
            for (const MapEntry& entry : run->Map())
                if (entry.top == main && entry.kind == box.kind && entry.label == name)
                    return true;
            return false;
        };
        for (int attempt = 0; attempt < 4 && !holds(); ++attempt)
        {
            desktop.Key("ctrl+a");
            desktop.Type(name);
        }
        ASSERT_TRUE(holds()) << "the name field never held \"" << name << "\"";
    }
};

TEST_F(UniformEditorSession, TheStockUniformsSaveLooksDisabledAndSaveAsKeepsItsRedFront)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    const Rect fieldView = FieldView();
    desktop.Click(fieldView.x + fieldView.w - 40, fieldView.y + fieldView.h - 40);
    desktop.Key("ctrl+shift+3");
    MapEntry toolPanel;
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolUEPanel"; }, 60s))
        << "Ctrl+Shift+3 did not open the uniform editor";
    const std::string main = MainWindow().title;

    // The stock uniform cannot be saved over: its "Save" is drawn with a greyed label, unlike the
    // "Save As" beneath it.
    const MapEntry save = Entry("Save", main);
    const MapEntry saveAs = Entry("Save As", main);
    SaveScreen("stock-uniform");
    const int disabled = LabelContrast(desktop.CaptureScreen(save.rect));
    const int enabled = LabelContrast(desktop.CaptureScreen(saveAs.rect));
    EXPECT_LT(disabled * 2, enabled) << "\"Save\" does not look disabled (label contrast " << disabled
                                     << " against " << enabled << " of \"Save As\")";

    // A red overlay on the shirt front, picked in the colour dialog.
    ScrollToolPanelTo("Paste Color");
    const MapEntry picker = Entry("colourpicker", main, "wxColourPickerCtrl", true);
    desktop.Click(picker.rect.CentreX(), picker.rect.CentreY());
    const ClientWindow colours = WaitForWindow("Pick a Color", 60s);
    ASSERT_NE(colours.id, 0u) << "the colour button opened no colour dialog";
    WaitFor([&] { return desktop.Focused().id == colours.id; }, 30s);
    run->WaitIdle();
    for (const char* key : {"Right", "Right", "Right", "Right", "Down", "Down", "Return", "Return"})
        desktop.Key(key);
    ASSERT_TRUE(WaitGone("Pick a Color", 60s)) << "the colour dialog stays";

    // Kept under a new name: the written uniform has the red front.
    ScrollToolPanelUpTo("Save As");
    Click("Save As", main);
    ASSERT_NO_FATAL_FAILURE(TypeName("RedFront"));
    SaveScreen("new-name");
    Click("Accept", main);
    const std::string folder = run->DocumentsFolder() + "/Uniforms/James/";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(folder + "RedFront.uni"); }, 30s))
        << "no RedFront.uni in " << folder;
    run->WaitIdle();
    SaveScreen("saved-as-redfront");
    const std::string material = ReadText(folder + "RedFront/ShirtFront_material.xrf");
    int red = 0, green = 255, blue = 255;
    const std::size_t diffuse = material.find("<DIFFUSE>");
    ASSERT_NE(diffuse, std::string::npos) << material;
    std::sscanf(material.c_str() + diffuse, "<DIFFUSE>%d %d %d", &red, &green, &blue);
    EXPECT_TRUE(red > 150 && green < 80 && blue < 80)
        << "the shirt front was written as " << red << " " << green << " " << blue;
    // The stock uniform stays as it came.
    EXPECT_EQ(ReadText(folder + "Tremolan/ShirtFront_material.xrf").find("<DIFFUSE>224 27 36"),
              std::string::npos);
}
} // namespace e2e
