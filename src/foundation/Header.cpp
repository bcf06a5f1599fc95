/*
 * Formats vectors as text, either onto one buffer shared by the whole process or into a debug log
 * entry. The PrintVector overloads append to what the buffer already holds, so text builds up
 * until DebugStream empties it.
 */
#include "foundation/Header.h"

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"
#include "platform/Log.h"

namespace header_detail
{
wxString& DebugBuffer()
{
    static wxString buffer; // created once, safely, on first use
    return buffer;
}

void AppendComponents(wxString& out, const float* v, int count)
{
    // The separator follows the last component too: 1 and 2.5 become "1.000000, 2.500000, ".
    for (int i = 0; i < count; ++i)
        out << wxString::Format("%f, ", v[i]);
}
} // namespace header_detail

using namespace header_detail;

wxString& DebugStream()
{
    wxString& buffer = DebugBuffer();
    buffer.clear();
    return buffer;
}

void DebugStreamShutdown() {}

void PrintVector(const VECTOR2& v, const wxString& name)
{
    wxString& out = DebugBuffer();
    out << name << "  \t";
    AppendComponents(out, v.v, 2);
    out << "\n";
}

void PrintVector(const VECTOR3& v, const wxString& name)
{
    wxString& out = DebugBuffer();
    out << name << "  \t";
    AppendComponents(out, v.v, 3);
    out << "\n";
}

void PrintVector(const VECTOR4& v, const wxString& name)
{
    wxString& out = DebugBuffer();
    out << name << "\t";
    AppendComponents(out, v.v, 4);
    out << "\n";
}

void LogVector(const VECTOR3& v, wxString name)
{
    // Built in a string of its own, so logging leaves the shared buffer unchanged.
    wxString text = name + "(";
    AppendComponents(text, v.v, 3);
    text += ")";
    ZLOG_DEBUG("LogVector", "%s", text);
}
