// The small dialogs of the application shown through the scripted prompt service under Xvfb, their
// buttons pressed by click events: the overwrite question, the production choice, the about box
// and the credits; and the scripted service's own failures.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/progdlg.h>
#include <wx/statline.h>
#include <wx/timer.h>
#include <wx/translation.h>

#include "frame/DialogAbout.h"
#include "frame/DialogCredits.h"
#include "widgets/DialogOverwrite.h"
#include "app/DialogProductionChoice.h"
#include "app/Tremolan.h"
#include "content/ContentFolder.h"
#include "drill/ProductionSegment.h"
#include "foundation/InterfaceBitmaps.h"
#include "platform/ScriptedPromptService.h"
#include "platform/ToolkitPromptService.h"
#include "platform/WindowOnScreen.h"
#include "support/TestSupport.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myStaticText.h"

namespace dialogs_test
{
constexpr long kOverwriteStyle = 0x20009801;

// The dialog is made on the heap because ShowAndDestroy ends its life with Destroy. The width of
// 423 is the one the widening test measures against.
DialogOverwrite* NewOverwrite(const wxString& message)
{
    return new DialogOverwrite(nullptr, message, wxID_ANY, "Overwrite?", kOverwriteStyle, wxDefaultPosition,
                               wxSize(423, 146));
}

// Shows the dialog through the installed prompt service and destroys it afterwards.
template <class Dialog>
int ShowAndDestroy(Dialog* dialog)
{
    // The result is taken before Destroy, which a dialog made on the stack must not be given.
    const int result = PromptService::Instance().ShowDialog(*dialog);
    dialog->Destroy();
    return result;
}

// Builds one production for each path, in the same order, so that an index in the list of paths is
// also the index in the result. Only the drill path is set.
std::vector<ProductionSegment> Productions(const std::vector<wxString>& paths)
{
    std::vector<ProductionSegment> productions(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        productions[i].SetDrillPath(paths[i]);
    return productions;
}

// The windows of a dialog with the given name, in creation order.
std::vector<wxWindow*> Named(wxWindow& dialog, const wxString& name)
{
    // Looks at direct children only; a window nested in a panel of the dialog would not be found.
    std::vector<wxWindow*> found;
    for (wxWindow* child : dialog.GetChildren())
        if (child->GetName() == name)
            found.push_back(child);
    return found;
}

// A message catalog file (the gettext binary format) holding the pairs, for a loader that serves
// it from memory.
std::string CatalogFile(std::map<std::string, std::string> pairs)
{
    // The entry with the empty original is the catalog's header, which tells the reader that the
    // texts are UTF-8. The map sorts it first and keeps the other originals in byte order, as the
    // format requires for lookup.
    pairs[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const std::uint32_t count = std::uint32_t(pairs.size());
    std::string out;
    // Writes 32 bits with the lowest byte first, whatever the machine: 28 becomes the bytes 1c 00
    // 00 00.
    auto put = [&out](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out.push_back(char((value >> (8 * i)) & 0xff));
    };
    // The file is a header of seven 32-bit numbers (28 bytes), a table of originals, a table of
    // translations, then the texts. A table entry takes 8 bytes, a length and an offset. With one
    // pair plus the header entry, count is 2, so the tables start at 28 and 44 and the texts at
    // 60.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t text = translations + 8 * count;
    // The magic number of the format, by which a reader also recognises the byte order; the 0
    // after it is the format revision.
    put(0x950412de);
    put(0);
    put(count);
    put(originals);
    put(translations);
    // The size and offset of the optional hash table; with size 0 a reader has to do without it.
    put(0);
    put(0);
    std::string strings;
    // The first pass fills the table of originals and the second that of the translations. Both
    // walk the same map, so entry n of one table matches entry n of the other, and the second
    // table begins right where the header says.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [original, translated] : pairs)
        {
            const std::string& s = pass == 0 ? original : translated;
            put(std::uint32_t(s.size()));
            put(text);
            // The stored length leaves out the closing zero byte but the offset must step over it:
            // "Close" is entered with length 5 and moves the next text on by 6.
            text += std::uint32_t(s.size()) + 1;
            strings += s;
            strings.push_back('\0');
        }
    return out + strings;
}

// Serves one prepared catalog file as the German translation, so that no file has to be installed
// for the test.
class MemoryCatalogLoader : public wxTranslationsLoader
{
public:
    explicit MemoryCatalogLoader(std::string bytes) : bytes(std::move(bytes)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override
    {
        if (language != "de")
            return nullptr;
        // The buffer only borrows the bytes, which is why the loader keeps them as a member
        // instead of building them in this call. The domain is passed through, so the catalog
        // answers for whatever domain was asked for.
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(bytes.data(), bytes.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        // The toolkit consults this list to choose a language, so it has to name the one that
        // LoadCatalog serves.
        wxArrayString languages;
        languages.push_back("de");
        return languages;
    }

private:
    std::string bytes;
};

// German texts from an in-memory catalog while it lives (the program's tests run without one).
class GermanCatalog
{
public:
    explicit GermanCatalog(const std::map<std::string, std::string>& pairs)
    {
        auto* translations = new wxTranslations;
        // The language and the loader have to be in place before AddCatalog, which looks for the
        // catalog through them at once.
        translations->SetLanguage("de");
        translations->SetLoader(new MemoryCatalogLoader(CatalogFile(pairs)));
        loaded = translations->AddCatalog("tremolan");
        // Set takes ownership of the object, and the loader belongs to it in turn, so nothing is
        // deleted here by hand.
        wxTranslations::Set(translations);
    }
    // Removes and deletes the translations, so that later tests see the English texts again.
    ~GermanCatalog() { wxTranslations::Set(nullptr); }
    // The destructor resets global state, so a copy going away would take the German texts from
    // under the first object.
    GermanCatalog(const GermanCatalog&) = delete;
    GermanCatalog& operator=(const GermanCatalog&) = delete;
    bool Loaded() const { return loaded; }

private:
    bool loaded = false;
};

// Compares by the three colour channels alone; transparency is left out.
wxColour ImagePixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class Dialogs : public ::testing::Test
{
protected:
    // Declared before the prompt service, so the content is set up first and taken down last.
    zeq::test::ContentFolder content;
    ScriptedPromptService prompts;
};

TEST_F(Dialogs, OverwriteEndsWithTheButtonsCodeAndNoWhenDismissed)
{
    struct Case
    {
        const char* name;
        DialogScript script;
        int code;
    };
    // Closing by the box or by Escape has to give the code of No, 5104, so that dismissing the
    // question does not overwrite anything.
    const std::vector<Case> cases {
        {"Yes", DialogScript().Press("Yes"), 5103},
        {"No", DialogScript().Press("No"), 5104},
        {"Yes To All", DialogScript().Press("Yes To All"), 5113},
        {"close box", DialogScript().CloseBox(), 5104},
        {"Escape", DialogScript().Escape(), 5104},
    };
    for (const Case& c : cases)
    {
        // The script has to be queued before the dialog is shown, because ShowDialog returns only
        // when the dialog has ended.
        prompts.ExpectDialog(c.script);
        EXPECT_EQ(ShowAndDestroy(NewOverwrite("The file a.drl exists.\nDo you want to overwrite it?")), c.code)
            << c.name;
    }
    // One record for each dialog shown, so the first can be examined for all five: its title,
    // texts and buttons do not depend on how it was ended.
    ASSERT_EQ(prompts.Dialogs().size(), cases.size());
    const ScriptedPromptService::ShownDialog& shown = prompts.Dialogs().front();
    EXPECT_EQ(shown.title, "Overwrite?");
    EXPECT_EQ(shown.texts, (std::vector<wxString> {"Warning!", "The file a.drl exists.\nDo you want to overwrite it?"}));
    EXPECT_EQ(shown.buttons, (std::vector<wxString> {"Yes", "No", "Yes To All"}));
    EXPECT_TRUE(prompts.Failures().empty());
}

TEST_F(Dialogs, OverwriteWidensForALongLineAndKeepsItsButtonsCentredInOneRow)
{
    // 300 narrow characters, so that the line fits on the test's display.
    const wxString line(wxUniChar('i'), 300);
    prompts.ExpectDialog(DialogScript()
                             .Run([&line](wxDialog& dialog) {
                                 const std::vector<wxWindow*> texts = Named(dialog, "staticText");
                                 // A failed ASSERT leaves only this function, not the whole test.
                                 // The first text is the "Warning!" heading, the second the
                                 // message.
                                 ASSERT_EQ(texts.size(), 2u);
                                 wxWindow* message = texts[1];
                                 EXPECT_EQ(message->GetLabel(), line);
                                 // A check on the test's own premise: with less room than this on
                                 // the display, the width measured below would say nothing about
                                 // the dialog.
                                 ASSERT_LT(message->GetTextExtent(line).x + 40, wxGetDisplaySize().x);
                                 // One line, as wide as the text: the dialog grew to hold it.
                                 EXPECT_EQ(message->GetSize().y, texts[0]->GetSize().y);
                                 EXPECT_GE(message->GetSize().x, message->GetTextExtent(line).x);
                                 EXPECT_GT(dialog.GetClientSize().x, 423);
                                 EXPECT_GE(dialog.GetClientSize().x, message->GetRect().GetRight());

                                 const std::vector<wxWindow*> buttons = Named(dialog, "button");
                                 ASSERT_EQ(buttons.size(), 3u);
                                 for (wxWindow* button : buttons)
                                     EXPECT_EQ(button->GetPosition().y, buttons[0]->GetPosition().y);
                                 // Both ends take in the 5 pixels of border around the buttons.
                                 // GetRight is the last pixel inside, hence the extra 1 on the
                                 // right.
                                 const int left = buttons[0]->GetRect().GetLeft() - 5;
                                 const int right = buttons[2]->GetRect().GetRight() + 1 + 5;
                                 // A centred row has equal space on both sides, so its two ends
                                 // add up to the client width: a row from 250 to 550 in a width of
                                 // 800 gives 800. The tolerance of 1 allows for a space that does
                                 // not halve evenly.
                                 EXPECT_NEAR(left + right, dialog.GetClientSize().x, 1);
                             })
                             .Press("No"));
    EXPECT_EQ(ShowAndDestroy(NewOverwrite(line)), wxID_NO);
    EXPECT_TRUE(prompts.Failures().empty());
}

TEST_F(Dialogs, ProductionChoiceGivesDrlEntriesAButtonWithTheirIndex)
{
    prompts.ExpectDialog(DialogScript()
                             .Run([](wxDialog& dialog) {
                                 std::vector<int> ids;
                                 for (wxWindow* child : dialog.GetChildren())
                                     ids.push_back(child->GetId());
                                 // The ids are indexes into the whole list, not into the buttons:
                                 // a.drlx at 0 gets no button, and b.drl and c.drl keep 1 and 2.
                                 // Numbering the buttons from 0 would load the wrong production.
                                 EXPECT_EQ(ids, (std::vector<int> {1, 2}));
                             })
                             .Press("Load Production: /shows/c.drl"));
    auto* dialog = new DialogProductionChoice(nullptr, Productions({"/shows/a.drlx", "/shows/b.drl", "/shows/c.drl"}),
                                              wxID_ANY, "Choose", wxDefaultPosition, wxDefaultSize,
                                              wxDEFAULT_DIALOG_STYLE);
    // The dialog ends with the id of the pressed button, here the index of c.drl.
    EXPECT_EQ(ShowAndDestroy(dialog), 2);
    ASSERT_EQ(prompts.Dialogs().size(), 1u);
    EXPECT_EQ(prompts.Dialogs()[0].buttons,
              (std::vector<wxString> {"Load Production: /shows/b.drl", "Load Production: /shows/c.drl"}));

    struct Case
    {
        std::vector<wxString> paths;
        std::size_t buttons;
        int height;
    };
    // The extension is matched with its case, so x.DRL gets no button, like the empty list. A
    // height of 0 means that the size is not checked.
    for (const Case& c : std::vector<Case> {{{"/a.drl", "/b.drl", "/c.drl"}, 3, 360},
                                            {{"/x.DRL"}, 0, 0},
                                            {{}, 0, 0}})
    {
        // Only built and measured, not shown, so it can live on the stack without Destroy.
        DialogProductionChoice choice(nullptr, Productions(c.paths), wxID_ANY, "Choose", wxDefaultPosition,
                                      wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
        EXPECT_EQ(choice.GetChildren().size(), c.buttons);
        if (c.height > 0)
            EXPECT_EQ(choice.GetSize(), wxSize(600, c.height));
    }
}

TEST_F(Dialogs, AboutStretchesItsPictureOverTheClientAreaAtAnySize)
{
    wxImage picture(DialogAbout::kPicturePath, wxBITMAP_TYPE_GIF);
    ASSERT_TRUE(picture.IsOk());
    const int pw = picture.GetWidth();
    const int ph = picture.GetHeight();
    // Two sizes of different proportions, so a picture drawn at its own size or scaled by a single
    // factor for both directions would show up in at least one.
    for (const wxSize size : {wxSize(460, 228), wxSize(700, 300)})
    {
        // The client area's corners and middle and the picture's pixels they show.
        auto corners = [pw, ph](wxDialog& dialog) {
            // Read from the shown dialog, since the client area need not equal the size asked for.
            // The middle is mapped with whole numbers from left to right: in a client width of 460
            // with a picture 230 wide, 460 / 2 * 230 / 460 gives column 115.
            const wxSize client = dialog.GetClientSize();
            return std::vector<std::pair<wxPoint, wxPoint>> {{{0, 0}, {0, 0}},
                                                             {{client.x - 1, 0}, {pw - 1, 0}},
                                                             {{0, client.y - 1}, {0, ph - 1}},
                                                             {{client.x - 1, client.y - 1}, {pw - 1, ph - 1}},
                                                             {{client.x / 2, client.y / 2},
                                                              {client.x / 2 * pw / client.x, client.y / 2 * ph / client.y}}};
        };
        prompts.ExpectDialog(DialogScript()
                                 .Run([&](wxDialog& dialog) {
                                     // What the painter draws at the shown client size.
                                     wxBitmap drawn(dialog.GetClientSize());
                                     {
                                         // The inner block ends the drawing context before the
                                         // bitmap is converted, because a bitmap still selected
                                         // into one should not be read.
                                         wxMemoryDC dc(drawn);
                                         ASSERT_TRUE(static_cast<DialogAbout&>(dialog).DrawSkinBackground(dc));
                                     }
                                     const wxImage image = drawn.ConvertToImage();
                                     for (const auto& [at, source] : corners(dialog))
                                         EXPECT_EQ(ImagePixel(image, at.x, at.y), ImagePixel(picture, source.x, source.y))
                                             << at.x << "," << at.y;
                                 })
                                 .Press("Close"));
        auto* about = new DialogAbout(nullptr, wxID_ABOUT, "About Tremolan", wxDefaultPosition, size,
                                      wxDEFAULT_DIALOG_STYLE);
        // The Close button gives wxID_OK, while the close box, tried in the next test, gives
        // wxID_CANCEL.
        EXPECT_EQ(ShowAndDestroy(about), wxID_OK);
        EXPECT_TRUE(zeq::test::ShownAtSize(prompts.Dialogs().back().size, size));
    }
    EXPECT_TRUE(prompts.Failures().empty());
}

TEST_F(Dialogs, AboutTranslatesAllButTheVersionAndTheAddressAndClosesByItsBox)
{
    // The catalog holds a translation for "Version " on purpose: only because one is on offer does
    // the English word expected below show that this line is left untranslated. The object must
    // exist before the dialog is built and stay until it has closed.
    GermanCatalog german({{"Tremolan", "Tremolan DE"},
                          {"Presented by Orlo Software", "Präsentiert von Orlo Software"},
                          {"Version ", "Fassung "},
                          {"Visit us online at:", "Besuchen Sie uns unter:"},
                          {"Tremolan uses the following open source libraries:", "Tremolan nutzt diese Bibliotheken:"},
                          {"wxWidgets, Cal3D, Boost, RapidJSON, libcurl, SDL2, libsndfile and Cairo",
                           "wxWidgets, Cal3D, Boost, RapidJSON, libcurl, SDL2, libsndfile und Cairo"},
                          {"Close", "Schließen"}});
    // Stops the test here if the catalog was not accepted, as the comparisons below would then
    // fail for a reason that has nothing to do with the dialog.
    ASSERT_TRUE(german.Loaded());
    prompts.ExpectDialog(DialogScript().CloseBox());
    EXPECT_EQ(ShowAndDestroy(new DialogAbout(nullptr, wxID_ABOUT, "Über Tremolan", wxDefaultPosition,
                                             wxSize(460, 228), wxDEFAULT_DIALOG_STYLE)),
              wxID_CANCEL);
    ASSERT_EQ(prompts.Dialogs().size(), 1u);
    const ScriptedPromptService::ShownDialog& shown = prompts.Dialogs()[0];
    // FromUTF8 decodes the umlauts regardless of the locale the test runs in. The texts are
    // compared in the order shown, with the version and the web address taken from the program
    // itself.
    EXPECT_EQ(shown.texts, (std::vector<wxString> {wxString::FromUTF8("Tremolan DE"),
                                                   wxString::FromUTF8("Präsentiert von Orlo Software"),
                                                   "Version " + Tremolan::GetVersionString(),
                                                   "Besuchen Sie uns unter:", DialogAbout::kWebSite,
                                                   "Tremolan nutzt diese Bibliotheken:",
                                                   "wxWidgets, Cal3D, Boost, RapidJSON, libcurl, SDL2, libsndfile und Cairo"}));
    EXPECT_EQ(shown.buttons, (std::vector<wxString> {wxString::FromUTF8("Schließen")}));
}

TEST_F(Dialogs, AboutWithoutItsPictureStillShowsItsLabelsAndCloses)
{
    InterfaceBitmaps::Instance(); // the skinned button's images, read while the content is there
    zeq::test::TempFolder empty;
    // The picture is looked up from the working directory, so moving to an empty folder hides it.
    // This has to follow the loading of the interface bitmaps above, or the button would lose its
    // images too.
    wxSetWorkingDirectory(empty.Path());
    zeq::test::LogCapture log;
    prompts.ExpectDialog(DialogScript()
                             .Run([](wxDialog& dialog) {
                                 wxBitmap drawn(dialog.GetClientSize());
                                 wxMemoryDC dc(drawn);
                                 // The result false is how the dialog tells its painter that there
                                 // is no picture to show, so that a plain background can be used.
                                 EXPECT_FALSE(static_cast<DialogAbout&>(dialog).DrawSkinBackground(dc));
                             })
                             .Press("Close"));
    EXPECT_EQ(ShowAndDestroy(new DialogAbout(nullptr, wxID_ABOUT, "About Tremolan", wxDefaultPosition,
                                             wxSize(460, 228), wxDEFAULT_DIALOG_STYLE)),
              wxID_OK);
    // The missing picture is reported by name in the log rather than by another dialog, which the
    // scripted service would count as unexpected.
    EXPECT_TRUE(log.Contains("AboutBG.gif"));
    ASSERT_EQ(prompts.Dialogs().size(), 1u);
    // The same seven texts as in the translated dialog: none depends on the picture.
    EXPECT_EQ(prompts.Dialogs()[0].texts.size(), 7u);
}

TEST_F(Dialogs, CreditsListTheLanguagesInOrderWithCloseAtTheBottomRight)
{
    prompts.ExpectDialog(DialogScript()
                             .Run([](wxDialog& dialog) {
                                 // The sizer's items top to bottom: a label's language, a line, the gap.
                                 std::vector<std::string> order;
                                 wxSizerItem* gap = nullptr;
                                 for (wxSizerItem* item : dialog.GetSizer()->GetChildren())
                                 {
                                     // Null for a spacer, so the spacer test has to come before
                                     // the branches that use the window.
                                     wxWindow* window = item->GetWindow();
                                     if (item->IsSpacer())
                                     {
                                         gap = item;
                                         order.push_back("gap");
                                     }
                                     else if (dynamic_cast<wxStaticLine*>(window) != nullptr)
                                         order.push_back("line");
                                     else if (window->GetLabel().StartsWith("Listed below"))
                                     {
                                         // This branch comes before the general label one, so a
                                         // language's paragraph is recorded by its language. A
                                         // paragraph naming none of the three adds nothing and one
                                         // naming two adds both, so either would break the
                                         // expected order.
                                         for (const char* language : {"Dutch", "Chinese", "Spanish"})
                                             if (window->GetLabel().Contains(language))
                                                 order.push_back(language);
                                     }
                                     else if (dynamic_cast<myStaticText*>(window) != nullptr)
                                         order.push_back("label");
                                     else if (dynamic_cast<myPropertiesButton*>(window) != nullptr)
                                         order.push_back("Close");
                                 }
                                 // Each language is followed by a label before the next line;
                                 // Spanish has two. The gap stands directly above the button.
                                 EXPECT_EQ(order, (std::vector<std::string> {"label", "label", "line", "Dutch", "label",
                                                                             "line", "Chinese", "label", "line",
                                                                             "Spanish", "label", "label", "line", "gap",
                                                                             "Close"}));
                                 ASSERT_NE(gap, nullptr);
                                 // The gap takes the height left over by the texts, which is what
                                 // pushes the button to the bottom.
                                 EXPECT_GT(gap->GetRect().height, 0);
                                 const wxSize client = dialog.GetClientSize();
                                 const wxRect close = Named(dialog, "wxSkinButton").at(0)->GetRect();
                                 // The button keeps a border of 5 to the right and below: in a
                                 // client width of 600 its last column is 594, and 594 + 1 + 5 =
                                 // 600.
                                 EXPECT_EQ(close.GetRight() + 1 + 5, client.x);
                                 EXPECT_EQ(close.GetBottom() + 1 + 5, client.y);
                                 // The 5 below the gap and the 5 above the button are separate
                                 // borders, so 10 pixels lie between the two.
                                 EXPECT_EQ(gap->GetRect().GetBottom() + 1 + 5, close.GetTop() - 5);
                             })
                             .Press("Close"));
    EXPECT_EQ(ShowAndDestroy(new DialogCredits(nullptr, 16020, "Tremolan Credits", wxDefaultPosition,
                                               wxSize(600, 400), wxDEFAULT_DIALOG_STYLE)),
              wxID_OK);
    // A second dialog is needed for the close box, as the first was destroyed after its button
    // ended it.
    prompts.ExpectDialog(DialogScript().CloseBox());
    EXPECT_EQ(ShowAndDestroy(new DialogCredits(nullptr, 16020, "Tremolan Credits", wxDefaultPosition,
                                               wxSize(600, 400), wxDEFAULT_DIALOG_STYLE)),
              wxID_CANCEL);
    ASSERT_EQ(prompts.Dialogs().size(), 2u);
    EXPECT_TRUE(zeq::test::ShownAtSize(prompts.Dialogs()[0].size, wxSize(600, 400)));
    EXPECT_EQ(prompts.Dialogs()[0].title, "Tremolan Credits");
    EXPECT_TRUE(prompts.Failures().empty());
}

// Ends a dialog shown by the toolkit's service as soon as it is modal, by clicking Yes.
class PressWhenModal : public wxTimer
{
public:
    // The timer has to be running before ShowDialog is called, which blocks; its ticks, 10
    // milliseconds apart, are then delivered by the dialog's own modal loop.
    explicit PressWhenModal(wxDialog& dialog) : dialog(dialog) { Start(10); }
    void Notify() override
    {
        // Earlier ticks do nothing and wait for the next one, since a click before the dialog is
        // modal would have no loop to end.
        if (!dialog.IsModal() || !zeq::platform::IsWindowOnScreen(dialog))
            return;
        // Stopped before the click, so that a tick arriving while the click is handled cannot
        // press a second time.
        Stop();
        wxString reason;
        DialogScript script;
        script.Press("Yes");
        DialogScript::Perform(script.Steps()[0], dialog, reason);
    }

private:
    // Only a reference, so the dialog must still exist at the last tick.
    wxDialog& dialog;
};

TEST_F(Dialogs, TheScriptedServiceFailsOnADialogItDoesNotExpectOrThatDoesNotEnd)
{
    // Not expected: never shown, cancelled, reported.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ShowAndDestroy(NewOverwrite("unexpected")), wxID_CANCEL),
                            "unexpected dialog \"Overwrite?\"");
    ASSERT_EQ(prompts.Dialogs().size(), 1u);
    // The dialog is recorded although it was not shown, so a test can still see which question
    // came up.
    EXPECT_EQ(prompts.Dialogs()[0].texts.at(1), "unexpected");

    // Its steps done, still open after the time-out: ended with Cancel and reported.
    prompts.SetDialogTimeout(std::chrono::milliseconds(300));
    // A step that does nothing: the script is then finished while the dialog stays open, and the
    // shortened time-out keeps the wait small.
    prompts.ExpectDialog(DialogScript().Run([](wxDialog&) {}));
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ShowAndDestroy(NewOverwrite("stays")), wxID_CANCEL),
                            "did not end after its last step");

    // A step that cannot be done ends the dialog at once.
    prompts.ExpectDialog(DialogScript().Press("Maybe"));
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ShowAndDestroy(NewOverwrite("no such button")), wxID_CANCEL),
                            "no button labelled \"Maybe\"");
    // One for each of the three cases above. None is left pending, so an expectation is used up
    // even when its script fails.
    EXPECT_EQ(prompts.Failures().size(), 3u);
    EXPECT_EQ(prompts.PendingDialogs(), 0u);
}

TEST_F(Dialogs, TheToolkitServiceShowsTheSameDialogModally)
{
    ToolkitPromptService toolkit;
    DialogOverwrite* dialog = NewOverwrite("shown by the toolkit");
    // Created before the call that blocks until the dialog ends; without it nobody would press a
    // button.
    PressWhenModal press(*dialog);
    EXPECT_EQ(toolkit.ShowDialog(*dialog), wxID_YES);
    dialog->Destroy();
}

// A question asked while a progress window runs (whether to cancel, say) opens over that window:
// the window manager keeps a progress window above the main window's other dialogs, so one opened
// over the main window would stay hidden beneath it.
TEST_F(Dialogs, AMessageWhileAProgressWindowRunsOpensOverIt)
{
    ToolkitPromptService toolkit;
    wxFrame other(nullptr, wxID_ANY, "other");
    // Without a progress window there is nothing to open over, so no parent is chosen.
    EXPECT_EQ(ToolkitPromptService::ParentFor(nullptr), nullptr);
    {
        PromptProgressRequest request;
        request.title = "Printing";
        request.message = "Printing to PDF";
        // The progress window lives as long as this pointer, and the inner block ends it before
        // the last check.
        std::unique_ptr<PromptProgress> progress = toolkit.StartProgress(request);
        // True means that the work goes on, not cancelled.
        ASSERT_TRUE(progress->Update(1, wxString()));
        wxWindow* parent = ToolkitPromptService::ParentFor(nullptr);
        ASSERT_NE(parent, nullptr);
        // The parent has to be the progress window itself; the frame created above must not be
        // picked merely because it exists.
        EXPECT_NE(dynamic_cast<wxProgressDialog*>(parent), nullptr);
        EXPECT_EQ(ToolkitPromptService::ParentFor(&other), &other) << "a given parent is kept";
    }
    EXPECT_EQ(ToolkitPromptService::ParentFor(nullptr), nullptr) << "the closed progress window is forgotten";
}
} // namespace dialogs_test
