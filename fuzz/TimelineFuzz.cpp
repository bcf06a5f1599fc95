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
    std::vector<std::string> seeds;
    for (bool withMusic : {false, true})
    {
        FillSeedModel(model, withMusic);
        seeds.push_back(zeq::test::WriteObject(model));
    }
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
