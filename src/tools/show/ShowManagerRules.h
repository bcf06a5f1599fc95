// The show manager panel's rules that need no window: which controls are enabled for a list
// selection, how a production, a save date and a music file are shown, and how new and colliding
// production titles are made unique.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

class ProductionInfo;

class ShowManagerRules
{
public:
    // What the panel knows when it refreshes.
    struct Situation
    {
        int count = 1;        // productions in the show
        int selected = 0;     // the list selection
        int loaded = 0;       // the show's current index
        bool previousFile = false; // production selected - 1 has its drill file on disk
        bool nextFile = false;     // production selected + 1 has its drill file on disk
        bool loadedFile = false;   // the loaded production has its drill file on disk
    };
    struct Enables
    {
        bool productionFields = false; // name, writer, starting set, music Load and Clear
        bool loadProduction = false;
        bool up = false;
        bool down = false;
        bool remove = false;
        bool updateFirst = false;
        bool updateLast = false;
    };

    static Enables Compute(const Situation& situation);
    // "1: Title" for index 0.
    static wxString ListEntry(int index, const wxString& title);
    // "%Y.%m.%d " and the time of day in the locale's format; the translated "Never" when invalid.
    static wxString SaveDateText(const wxDateTime& date);
    // The part of a music path after its last separator ('/' or '\'), the whole path without one.
    static wxString MusicFileName(const wxString& path);
    // Titles the production at index with the translated "Untitled" and the smallest number that
    // the show accepts; false when the index is outside the list.
    static bool NameNewProduction(ProductionInfo& show, int index);
    // title(1), title(2), ...: the first that no production of the show has.
    static wxString FreeNumberedTitle(const ProductionInfo& show, const wxString& title);
};
