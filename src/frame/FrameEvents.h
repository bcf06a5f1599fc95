// The main window's own event types: a tool's request for another tool (the tool id in the event
// id) and the system's resume from sleep.
#pragma once

#include <wx/event.h>

wxDECLARE_EVENT(EVT_FRAME_SET_TOOL, wxCommandEvent);
wxDECLARE_EVENT(EVT_POWER_RESUME, wxCommandEvent);
