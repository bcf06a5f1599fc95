// Constants shared by many source files, and the developer diagnostics sink.
#pragma once

#include <wx/string.h>

class VECTOR2;
class VECTOR3;
class VECTOR4;

namespace zeq::header
{
// The autosave drill's file name in the Drills folder.
inline constexpr const char* kAutoSaveFileName = "__autoSave.tmp";
// Configuration-store value names.
inline constexpr const char* kLastNotificationTimestamp = "lastNotificationTimestamp";
inline constexpr const char* kNotificationHistory = "notificationHistory";
} // namespace zeq::header

// Empties the process-wide diagnostics buffer and returns it for appending. Nothing reads it.
wxString& DebugStream();
// Called when the main window closes; nothing to do.
void DebugStreamShutdown();

// Append "name", a blank pair and a tab, then each component followed by ", " and a newline.
void PrintVector(const VECTOR2& v, const wxString& name);
void PrintVector(const VECTOR3& v, const wxString& name);
// The same with only a tab after the name.
void PrintVector(const VECTOR4& v, const wxString& name);

// Logs "name(x, y, z, )" at debug level.
void LogVector(const VECTOR3& v, wxString name);
