// The timeline's share of a stored drill (its archive record and the "music" JSON object), loading
// the show's music, and the reset to a new drill's state.
#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineHooks.h"
#include "ensemble/TimelineModel.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "platform/TextCodec.h"

namespace
{
int NarrowToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The stored path with the platform's separators, made absolute against the working folder with
// "." and ".." resolved; nothing in it is expanded.
wxString AbsoluteStoredPath(wxString path)
{
    zeq::misc::NormalizePathSeparators(path);
    return zeq::misc::NormalisedPath(path);
}

bool IsRegularFile(const wxString& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path.utf8_string()), error);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Archive record

template <class Archive>
void TimelineModel::Save(Archive& ar, unsigned int version) const
{
    const SetTimes& list = prv_SetTimes();
    const bool useMusicTempo = list.GetUseMusicTempo();
    const std::vector<int>& times = list.GetSetTimes();
    ar << useMusicTempo;
    ar << times;
    if (version == 0)
        return;
    // The path the drill names is kept even when its file could not be loaded.
    const wxString path = hooks->IsMusicLoaded() ? hooks->GetMusicPath() : GetStoredMusicPath();
    const bool musicLoaded = !path.empty();
    ar << musicLoaded;
    if (musicLoaded)
    {
        const std::string narrow = zeq::codec::ToNarrow(path);
        ar << narrow;
    }
    const int start = NarrowToInt(musicStart);
    ar << start;
}

template <class Archive>
void TimelineModel::Load(Archive& ar, unsigned int version)
{
    zeq::archive::RefuseNewerClassVersion(version, boost::serialization::version<TimelineModel>::value,
                                          "TimelineModel");
    // Everything is read before anything changes, so a damaged record changes nothing.
    const auto readTimes = [&ar] {
        const std::size_t count = zeq::archive::ReadCollectionHeader(
            ar, kMaxStoredSetTimes,
            zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::array_size_too_short));
        std::vector<int> times(count);
        for (int& t : times)
            ar >> t;
        return times;
    };
    bool useMusicTempo = false;
    ar >> useMusicTempo;
    if (version < 2)
        readTimes();
    std::vector<int> times = readTimes();
    bool musicLoaded = false;
    std::string path;
    int start = 0;
    if (version != 0)
    {
        ar >> musicLoaded;
        if (musicLoaded)
            ar >> path;
        if (version == 1)
        {
            int dropped = 0;
            ar >> dropped;
        }
        ar >> start;
    }

    SetTimes& list = prv_SetTimes();
    list.SetUseMusicTempo(useMusicTempo);
    list.SetSetTimes(std::move(times));
    if (version != 0)
        prv_AfterArchiveRead(musicLoaded, zeq::codec::FromNarrow(path), start);
}

void TimelineModel::prv_AfterArchiveRead(bool musicLoaded, const wxString& path, std::int64_t start)
{
    if (musicLoaded)
        LoadMusicFile(path);
    origin = kDefaultOrigin;
    musicStart = start;
    // The active range runs to the last set, its end locked.
    PlaybackRange& range = rangeStack.back();
    DrillLocation end = range.GetEnd();
    end.Set(std::max(DrillSetListSingleton::Instance()->GetNumberOfSets(), 1), 0, 0);
    range.SetEnd(end);
    LockPlaybackRange(PlaybackRange::kEnd, true);
    CalculateSetAndCount();
    hooks->RepaintStrip();
}

template void TimelineModel::Save(zeq::archive::OArchive&, unsigned int) const;
template void TimelineModel::Load(zeq::archive::IArchive&, unsigned int);

// ---------------------------------------------------------------------------------------------
// JSON

void TimelineModel::EmitJsonRapid(zeq::json::Value& target, zeq::json::Allocator& allocator) const
{
    using zeq::json::Value;
    if (!target.IsObject())
        target.SetObject();
    Value music(rapidjson::kObjectType);
    music.AddMember("useMusicTempo", prv_SetTimes().GetUseMusicTempo(), allocator);
    music.AddMember("musicStart", NarrowToInt(musicStart), allocator);
    const wxString path = GetStoredMusicPath();
    if (!path.empty())
        zeq::json::AddText(music, "musicPath", path, allocator);
    const std::vector<int>& times = prv_SetTimes().GetSetTimes();
    if (!times.empty())
    {
        Value array(rapidjson::kArrayType);
        for (int t : times)
            array.PushBack(t, allocator);
        music.AddMember("setTimes", array, allocator);
    }
    target.RemoveMember("music");
    target.AddMember("music", music, allocator);
}

void TimelineModel::ImportJsonRapid(const zeq::json::Value& root)
{
    using zeq::json::Value;
    // Drills keep the music in their "productionData" object; a "music" object at the root is read
    // when that has none.
    const Value* production = zeq::json::ObjectMember(root, "productionData");
    const Value* music = production ? zeq::json::ObjectMember(*production, "music") : nullptr;
    if (!music)
        music = zeq::json::ObjectMember(root, "music");
    if (!music)
        return;

    SetTimes& list = prv_SetTimes();
    bool use = false;
    if (zeq::json::ReadBool(*music, "useMusicTempo", use))
        list.SetUseMusicTempo(use);
    if (const Value* start = zeq::json::Member(*music, "musicStart"))
        musicStart = zeq::json::Int64Or(*start, 0);
    wxString path;
    if (zeq::json::ReadText(*music, "musicPath", path))
    {
        if (ProductionInfo* info = DrillSetListSingleton::Instance()->GetProductionInfo())
            if (ProductionSegment* segment = info->GetSegment(-1))
                segment->SetMusicPath(path);
        LoadMusicFile(path);
    }
    std::vector<int> times;
    if (const Value* stored = zeq::json::ArrayMember(*music, "setTimes"))
    {
        for (const Value& element : stored->GetArray())
            times.push_back(NarrowToInt(zeq::json::Int64Or(element, 0)));
    }
    list.SetSetTimes(std::move(times));
}

// ---------------------------------------------------------------------------------------------
// Music file

wxString TimelineModel::GetStoredMusicPath() const
{
    if (ProductionInfo* production = DrillSetListSingleton::Instance()->GetProductionInfo())
        if (ProductionSegment* segment = production->GetSegment(-1))
            if (!segment->GetMusicPath().empty())
                return segment->GetMusicPath();
    return musicPath;
}

void TimelineModel::LoadMusicFile(const wxString& path)
{
    if (path.empty())
        return;
    // Whatever happens below, the drill keeps naming its music.
    musicPath = path;
    wxString file = AbsoluteStoredPath(path);
    if (!IsRegularFile(file))
    {
        // A moved file is looked for by its name in the Music folder, else the user is asked.
        const wxString name = zeq::misc::FileNameFromStoredPath(file);
        const wxString inMusic = name.empty() ? wxString() : zeq::misc::FindFileInFolder(zeq::misc::GetMusicDir(false), name);
        if (!inMusic.empty())
            file = inMusic;
        else
        {
            wxString chosen = zeq::misc::GetMusicDir(true) + name;
            if (!zeq::misc::LocateMissingFile(chosen))
                return;
            file = chosen;
        }
        musicPath = file;
    }
    if (hooks->LoadMusic(file))
        return;
    ReportUnopenableMusic(file);
}

void TimelineModel::ReportUnopenableMusic(const wxString& file)
{
    const wxString text = _("Warning: the file \"") + wxFileName(file).GetFullName() + wxS("\"\n") + _("Cannot be opened.");
    PromptService::Instance().ShowMessage(text, zeq::misc::GetProductTitle(), wxOK | wxICON_ERROR);
    ZLOG_ERROR("PanelTimeline::LoadMusicFile", "PanelTimeline::LoadMusicFile: %s", text);
}

// ---------------------------------------------------------------------------------------------
// Reset

void TimelineModel::Reset()
{
    scale = kDefaultScale;
    origin = kDefaultOrigin;
    currentTime = 0;
    musicStart = 0;
    msPerCountSet1 = 0;
    playHeadRect = wxRect(origin + 15, 0, 10, 8);
    musicRect = wxRect(0, 0, 0, 0);

    SetTimes& list = prv_SetTimes();
    list.SetUseMusicTempo(false);
    recordingSetTimes = false;
    snapToCount = false;
    timelineUnlocked = false;
    metronomeOn->store(false);
    loopOn = false;
    primaryFocusOn = true;
    secondaryFocusOn = true;
    // The speed is one of the playback flags the timeline shows: a new drill plays at normal speed,
    // whichever way it replaced the one before.
    PerformerListSingleton::Instance()->SetPlaybackSpeedMode(0);
    dragMode = kDragNone;

    // The member range's markers stand in the strip's top 8 pixels, the active range's below them.
    const DrillLocation first(1, 0, 0);
    for (DrillLocation* end : {&memberRange.GetStartPtr(), &memberRange.GetEndPtr()})
    {
        *end = first;
        end->SetMarkerPosition(0, 0);
    }
    memberRange.SetAllowReversed(true);
    // The active range of a new drill: one range, at set 1, neither end locked. The locks a drill read
    // before left (a read drill's range runs to its last set) or a Play All still on the stack would
    // hold the new drill's range at set 1, and the play button would play nothing but its first count.
    rangeStack.assign(1, PlaybackRange());

    ClearMusic();
    rows.ClearTallies();
    // The drill that follows has events of its own.
    rows.SetStale(true);
    setPositions.clear();
    subsetPositions.clear();
    countPositions.clear();
    countTimes.clear();
    rowCounts.clear();
    layoutKey.clear();
    list.SetSetTimes({});
    // The toggles show the flags just cleared, and a press on one of them turns its flag on.
    hooks->ShowPlaybackFlags();
}
