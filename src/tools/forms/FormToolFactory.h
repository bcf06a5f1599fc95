// The form tools by tool id, for the tool registry: curve 810, line 811, circle 812, block 813,
// arc 814 and clone 815.
#pragma once

#include <wx/string.h>

class Tool;

class FormToolFactory
{
public:
    static constexpr int kFirstId = 810;
    static constexpr int kLastId = 815;

    static bool IsFormTool(int id) { return id >= kFirstId && id <= kLastId; }
    // A new tool for the id, owned by the caller; null for any other id.
    static Tool* Create(int id);
    // The pane caption ("Curve Tool" ...), untranslated; empty for any other id.
    static wxString Caption(int id);
};
