// Window and figure services for tests: each installs itself while it lives, answers from values
// the test sets and counts the calls it gets by name, so a test sees what model code asked of the
// windows and the figures.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/FigureServices.h"
#include "foundation/WindowServices.h"

namespace zeq::test
{
// Installs the service while it lives and puts the one installed before back afterwards.
template <class Service>
class ScopedInstall
{
public:
    explicit ScopedInstall(Service* service) : previous(Service::Install(service)) {}
    ~ScopedInstall() { Service::Install(previous); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Service* previous;
};

class FakeWindowServices : public WindowServices
{
public:

    // How often the operation of that name was called.
    int Calls(const std::string& name) const
    {
        auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second;
    }

    // Answers.
    int viewMode = 0;
    bool hasCamera = false;
    CameraSummary camera;
    bool toolBusy = false;
    int toolMode = 1101;
    int toolId = 0;
    // A tool that refuses to close keeps its id through SetTool.
    bool toolRefusesToClose = false;
    std::vector<int> toolsSet;
    std::vector<int> setsShownOnPage;
    bool mergeHalts = true;
    // The floor images asked for, and whether loading one succeeds.
    std::vector<wxString> floorTexturesLoaded;
    bool floorTextureLoads = true;

    int GetViewMode() override
    {
        Count("GetViewMode");
        return viewMode;
    }
    void UpdateView() override { Count("UpdateView"); }
    void RefreshDrillView() override { Count("RefreshDrillView"); }
    void CreateField() override { Count("CreateField"); }
    void CreateGrid() override { Count("CreateGrid"); }
    void CreateSkyboxTextures() override { Count("CreateSkyboxTextures"); }
    bool LoadFloorTexture(const wxString& path) override
    {
        floorTexturesLoaded.push_back(path);
        return floorTextureLoads;
    }
    void ClearFloorTexture() override { Count("ClearFloorTexture"); }
    void DrawTriangleMarker() override { Count("DrawTriangleMarker"); }
    bool GetCameraState(CameraSummary& state) override
    {
        if (hasCamera)
            state = camera;
        return hasCamera;
    }
    void SetCameraFollowing(bool following) override
    {
        Count(following ? "CameraFollows" : "CameraStopsFollowing");
    }
    bool IsToolBusy() override { return toolBusy; }
    int GetToolMode() override { return toolMode; }
    int GetToolId() override { return toolId; }
    void SetTool(int id) override
    {
        toolsSet.push_back(id);
        if (!toolRefusesToClose)
            toolId = id;
    }
    void UpdateToolDisplay() override { Count("UpdateToolDisplay"); }
    void SetCurrentFormOfTool(std::shared_ptr<Form>) override { Count("SetCurrentFormOfTool"); }
    void DeselectFormInTool(const std::string&) override { Count("DeselectFormInTool"); }
    void RepaintTimeline() override { Count("RepaintTimeline"); }
    void ShowSetOnPrintPage(int set) override { setsShownOnPage.push_back(set); }
    bool GetMergeHalts() override { return mergeHalts; }
    // A close of the main window has been asked for.
    bool closeHeld = false;
    bool IsCloseHeld() override { return closeHeld; }

private:
    void Count(const std::string& name) { ++calls[name]; }

    std::map<std::string, int> calls;
    ScopedInstall<WindowServices> installed{this};
};

class FakeFigureServices : public FigureServices
{
public:

    // Instances made per base model, released (model, instance) pairs and the uniforms dressed.
    std::map<wxString, int> instances;
    std::vector<std::pair<wxString, int>> released;
    std::vector<wxString> uniformsDressed;
    wxString defaultFlag;
    wxString defaultDrumSet;

    bool HasFigures() override { return true; }
    std::optional<int> NewFigureInstance(const wxString& model) override { return instances[model]++; }
    void DeleteFigureInstance(const wxString& model, int instance) override
    {
        released.emplace_back(model, instance);
    }
    void SetFigureUniform(const wxString&, int, const wxString& uniform) override
    {
        uniformsDressed.push_back(uniform);
    }
    wxString GetDefaultDrumSetName() override { return defaultDrumSet; }
    wxString GetDefaultFlagName() override { return defaultFlag; }

private:
    ScopedInstall<FigureServices> installed{this};
};
} // namespace zeq::test
