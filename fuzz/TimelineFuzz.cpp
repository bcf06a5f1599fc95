// The timeline's record in a drill file: set times, the music file and its start, read into a time
// model as a drill is read, then laid out, queried and written as JSON.
#include "FuzzTarget.h"

#include "TimelineFuzzSupport.h"
#include "ensemble/TimelineModel.h"
#include "platform/ScriptedPromptService.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    ScriptedPromptService prompts;
    TimelineModel model;
    model.Reset();
    model.SetSetTimes({1000, 5000, 9000});
    model.SetMusicStart(1500);
    std::vector<std::string> seeds {zeq::test::WriteObject(model)};
    model.SetUseMusicTempo(true);
    // Music that is not there: the record keeps naming it.
    model.LoadMusicFile(wxS("/nonexistent/music/show.wav"));
    seeds.push_back(zeq::test::WriteObject(model));
    return seeds;
}

void Read(const std::string& input)
{
    ResetDrill();
    ScriptedPromptService prompts;
    TimelineModel model;
    model.Reset();
    zeq::test::ReadObject(input, model);
    UseTimeline(model);
}
} // namespace zeq::fuzz
