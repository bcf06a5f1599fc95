// The loader of prop and scenery models: a Cal3D core model read from the model configuration
// with one figure instance over it, each submesh showing its own material. The main window
// installs it as the PropModelLoader at start-up.
#pragma once

#include "models/props/PropModel.h"

class CalPropModelLoader : public PropModelLoader
{
public:
    std::unique_ptr<PropModel> Load(const wxString& configurationPath) override;
};
