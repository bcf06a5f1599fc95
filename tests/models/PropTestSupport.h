// What the prop tests share: a model loader that hands out models recording their drawing, a
// working folder with "data/Pit" model files, and small image files.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <wx/image.h>
#include <wx/string.h>

#include "models/props/PropModel.h"
#include "support/TestSupport.h"

namespace prop_support
{
class RecordingModels : public PropModelLoader
{
public:
    RecordingModels() : previous(PropModelLoader::Install(this)) {}
    ~RecordingModels() override { PropModelLoader::Install(previous); }
    RecordingModels(const RecordingModels&) = delete;
    RecordingModels& operator=(const RecordingModels&) = delete;

    std::unique_ptr<PropModel> Load(const wxString& path) override
    {
        const std::string key = path.utf8_string();
        if (!std::filesystem::exists(key) && !acceptMissing)
            return nullptr;
        ++loads[key];
        return std::make_unique<Model>(*this, key);
    }

    // Hands out models for paths that do not exist (scenery).
    bool acceptMissing = false;
    std::map<std::string, int> loads;
    std::map<std::string, int> renders;
    std::map<std::string, int> alphaChanges;
    std::map<std::string, float> alpha;

private:
    class Model : public PropModel
    {
    public:
        Model(RecordingModels& owner, std::string path) : owner(owner), path(std::move(path)) {}
        void Render() override { ++owner.renders[path]; }
        void SetAlpha(float a) override
        {
            ++owner.alphaChanges[path];
            owner.alpha[path] = a;
        }

    private:
        RecordingModels& owner;
        std::string path;
    };
    PropModelLoader* previous;
};

// A temporary working folder holding "data/Pit/<name>.cfg" for each name, for as long as it lives.
class ModelFolder
{
public:
    explicit ModelFolder(std::initializer_list<const char*> names) : previous(std::filesystem::current_path())
    {
        const std::filesystem::path root(folder.Path().utf8_string());
        std::filesystem::create_directories(root / "data" / "Pit");
        for (const char* name : names)
            zeq::test::WriteFileBytes(wxString::FromUTF8((root / "data" / "Pit" / (std::string(name) + ".cfg")).string()),
                                      "# a prop model\n");
        std::filesystem::current_path(root);
    }
    ~ModelFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(previous, ec);
    }
    ModelFolder(const ModelFolder&) = delete;
    ModelFolder& operator=(const ModelFolder&) = delete;
    const zeq::test::TempFolder& Folder() const { return folder; }

private:
    zeq::test::TempFolder folder;
    std::filesystem::path previous;
};

// A PNG file of the size in one colour; its path.
inline wxString WriteImage(const zeq::test::TempFolder& folder, const wxString& name, int width, int height,
                           unsigned char red = 200)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxInitAllImageHandlers();
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 10, 20);
    const wxString path = folder.File(name);
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}
} // namespace prop_support
