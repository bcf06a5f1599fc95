// The content generator: draws every picture the program reads at run time, writes the equipment
// catalogue, copies the fonts, and lists all of it in a manifest.
//
//   tremolan_content OUTPUT_FOLDER EQUIPMENT_TABLE FONT_FILE...
//   tremolan_content --contact-sheet OUTPUT_FOLDER SHEET_FOLDER
//
// Runs without a display: pictures are drawn with Cairo and saved through the toolkit's image
// handlers.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "ContactSheet.h"
#include "ContentWriter.h"
#include "Generators.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    if (!toolkit.IsOk())
    {
        std::fprintf(stderr, "tremolan_content: the toolkit could not be initialised\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr());
    wxInitAllImageHandlers();

    try
    {
        if (argc == 4 && std::string(argv[1]) == "--contact-sheet")
        {
            MakeContactSheets(argv[2], argv[3]);
            return 0;
        }
        if (argc < 3)
        {
            std::fprintf(stderr, "usage: tremolan_content OUTPUT_FOLDER EQUIPMENT_TABLE FONT_FILE...\n"
                                 "       tremolan_content --contact-sheet OUTPUT_FOLDER SHEET_FOLDER\n");
            return 2;
        }
        ContentWriter out(argv[1]);
        GenerateFieldArt(out);
        GenerateMarkers(out);
        GenerateInterfaceArt(out);
        GenerateButtonIcons(out);
        GenerateEquipment(out, argv[2]);
        GenerateEquipmentProfiles(out);
        GenerateFigures(out, argv[2]);
        GeneratePropModels(out);
        for (int i = 3; i < argc; ++i)
            out.CopyFile(argv[i], "Fonts/" + fs::path(argv[i]).filename().string(), "TTF");
        out.WriteManifest("ContentManifest.txt");
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "tremolan_content: %s\n", e.what());
        return 1;
    }
    return 0;
}
