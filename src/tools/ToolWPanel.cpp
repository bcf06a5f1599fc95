/*
 * Builds a bare side panel and leaves the rest to ToolPanel.
 */
#include "tools/ToolWPanel.h"

ToolWPanel::ToolWPanel(wxWindow* parent) : ToolPanel(parent, false, false) {}
