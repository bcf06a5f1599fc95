// Contact sheets of the generated pictures, for looking them over: every image of the manifest
// drawn at a readable size with its path, on numbered PNG sheets.
#pragma once

#include <string>

void MakeContactSheets(const std::string& contentFolder, const std::string& sheetFolder);
