// Writes the large drills that the closing end-to-end tests open, with the program's own writers:
//
//     tremolan_e2e_drills <folder> <performers> <sets>
//
// gives <folder>/large.drlx, and <folder>/large.Tremolan, a share archive holding the same drill as
// "Drills/large.drl" with its show "Drills/large show.Zeq" (the drill names its show by that
// archive path, as an exported drill does). Reading either back takes the program long enough to
// be closed while it reads.
//
//     tremolan_e2e_drills facts <drill> <scratch folder>
//
// prints the facts of a drill file as e2e/DrillFacts.h reads them (the program's folders made in
// the scratch folder). The roster's label font needs a display.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <wx/app.h>
#include <wx/log.h>
#include <wx/filename.h>
#include <wx/zipstrm.h>

#include "document/DrillDocument.h"
#include "document/DrlxWriter.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "foundation/ZipFiles.h"
#include "platform/Folders.h"
#include "platform/ScriptedPromptService.h"
#include "support/SpreadDrill.h"

namespace
{
class DrillFilesApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

bool WriteFiles(const wxString& folder, int performers, int sets)
{
    zeq::folders::SetBaseFolder(folder + "/base");
    ScriptedPromptService prompts;
    DrillDocument document;
    zeq::test::BuildSpreadDrill(sets, performers, 120.0f);
    ProductionInfo& show = document.GetProductionInfo();
    show.SetNumberOfSegments(1);
    if (ProductionSegment* segment = show.GetSegment(-1))
        segment->SetTitle("Large");

    if (!DrlxWriter(document).Save(folder + "/large.drlx"))
        return false;

    const wxString drills = folder + "/stage/Drills";
    if (!wxFileName::Mkdir(drills, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    if (!document.SaveProductionInfo(drills + "/large show.Zeq"))
        return false;
    // The drill finds its show where the archive places it, below the documents folder.
    show.SetProductionPath("Drills/large show.Zeq");
    if (!document.SaveDrl(drills + "/large.drl"))
        return false;
    return zeq::misc::WriteZipAtomically(
        folder + "/large.Tremolan",
        [&](wxZipOutputStream& zip)
        {
            std::set<wxString> names;
            return zeq::misc::CopyFileIntoZip(zip, drills + "/large.drl", "Drills/large.drl", names) &&
                   zeq::misc::CopyFileIntoZip(zip, drills + "/large show.Zeq", "Drills/large show.Zeq",
                                              names);
        },
        nullptr, true);
}
} // namespace

// In DrillFactsWriter.cpp.
bool PrintDrillFacts(const wxString& path, const wxString& scratch);

wxIMPLEMENT_APP_NO_MAIN(DrillFilesApp);

int main(int argc, char** argv)
{
    const bool facts = argc == 4 && std::string(argv[1]) == "facts";
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: tremolan_e2e_drills <folder> <performers> <sets>\n"
                             "       tremolan_e2e_drills facts <drill> <scratch folder>\n");
        return 2;
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit())
        return 1;
    // The toolkit's messages go to the output, never into a dialog that nobody answers.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    const bool done = facts ? PrintDrillFacts(wxString::FromUTF8(argv[2]), wxString::FromUTF8(argv[3]))
                            : WriteFiles(wxString::FromUTF8(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
    std::fflush(stdout);
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (!done && facts)
        std::fprintf(stderr, "tremolan_e2e_drills: %s could not be read\n", argv[2]);
    else if (!done)
        std::fprintf(stderr, "tremolan_e2e_drills: the drills could not be written in %s\n", argv[1]);
    return done ? 0 : 1;
}
