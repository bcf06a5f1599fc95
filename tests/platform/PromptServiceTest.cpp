/*
 * Checks how scripted prompt services stack: the newest one alive is what
 * PromptService::Instance() returns, it answers from its own replies and records the requests, and
 * its end puts the previous one back.
 */
#include <stdexcept>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "platform/ScriptedPromptService.h"

TEST(PromptService, ScriptedRepliesNestAndRestore)
{
    PromptService* before = &PromptService::Instance();
    {
        ScriptedPromptService outer;
        outer.ReplyToMessage(wxYES);
        {
            ScriptedPromptService inner;
            inner.ReplyToFileChooser("/tmp/a.frm");
            EXPECT_EQ(&PromptService::Instance(), &inner);
            EXPECT_EQ(PromptService::Instance().ChooseFile({nullptr, "Open", "/tmp", "", "*.frm", 0}), "/tmp/a.frm");
            // The single file reply is used up, so this request gets an empty path, yet it is
            // recorded as the second.
            EXPECT_TRUE(PromptService::Instance().ChooseFile({}).empty());
            // With no reply scripted, inner answers wxCANCEL; outer's wxYES stays unused until
            // inner is gone.
            EXPECT_EQ(PromptService::Instance().ShowMessage("m", "c", wxOK), wxCANCEL);
            ASSERT_EQ(inner.FileRequests().size(), 2u);
            EXPECT_EQ(inner.FileRequests()[0].title, "Open");
        }
        EXPECT_EQ(PromptService::Instance().ShowMessage("text", "Message", wxOK | wxCENTRE), wxYES);
        ASSERT_EQ(outer.Messages().size(), 1u);
        EXPECT_EQ(outer.Messages()[0].caption, "Message");

        // The busy cursor ends with its scope, also when an exception leaves it.
        try
        {
            PromptBusyScope busy;
            EXPECT_EQ(outer.BusyDepth(), 1);
            throw std::runtime_error("x");
        }
        catch (const std::runtime_error&)
        {
        }
        EXPECT_EQ(outer.BusyDepth(), 0);
        // Unlike the depth, the count does not fall when the scope ends.
        EXPECT_EQ(outer.BusyCount(), 1);
    }
    EXPECT_EQ(&PromptService::Instance(), before);
}
