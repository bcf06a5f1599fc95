// The interface pictures load from the executable's folder without a missing file, and the wizard
// background is read again only when its size changes.
#include <gtest/gtest.h>

#include "content/ContentFolder.h"
#include "foundation/InterfaceBitmaps.h"
#include "support/TestSupport.h"

// Checks one shared holder of interface pictures from both sides. Made with the content folder in
// place, it must fill its pictures without logging an error or warning; made in an empty folder,
// it must still come up, with empty pictures and logged errors. Both tests destroy the instance
// before asking for it, so that loading happens under their own conditions, and destroy it again
// at the end so that later tests do not inherit the result.
TEST(InterfaceBitmaps, EveryImageLoadsAndTheWizardBackgroundFollowsItsSize)
{
    zeq::test::ContentFolder folder;
    InterfaceBitmaps::DestroyInstance();
    // The capture has to stand before Instance() is called, because the loading messages come
    // while the instance is being made.
    zeq::test::LogCapture log;
    InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    EXPECT_EQ(log.Count(wxLOG_Warning), 0) << log.Text();

    // The pointer carries no length, so the count passed in must not exceed the size of the array
    // checked.
    const auto allOk = [](const wxImage* images, int count)
    {
        for (int i = 0; i < count; ++i)
            if (!images[i].IsOk())
                return false;
        return true;
    };
    EXPECT_TRUE(allOk(bitmaps.selectorImages, 3));
    EXPECT_TRUE(allOk(bitmaps.wizardButtonImages, 3));
    EXPECT_TRUE(allOk(bitmaps.buttonImages, 4));
    EXPECT_TRUE(allOk(bitmaps.buttonSelectedImages, 3));
    EXPECT_TRUE(allOk(bitmaps.button68Images, 4));
    EXPECT_TRUE(allOk(bitmaps.button68SelectedImages, 3));
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(allOk(bitmaps.arrowImages[row], 4)) << row;
    EXPECT_TRUE(allOk(bitmaps.spinUpImages, 4));
    EXPECT_TRUE(allOk(bitmaps.spinDownImages, 4));
    EXPECT_TRUE(allOk(bitmaps.flowSelectorImages, 3));
    EXPECT_TRUE(allOk(bitmaps.headerMinusImages, 3));
    EXPECT_TRUE(allOk(bitmaps.headerPlusImages, 3));
    EXPECT_TRUE(allOk(bitmaps.vSliderImages, 3));
    EXPECT_TRUE(allOk(bitmaps.hSliderImages, 3));
    EXPECT_TRUE(allOk(bitmaps.radioImages, 3));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(bitmaps.flowSelectorBitmaps[i].IsOk());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(bitmaps.playbackRangeBitmaps[i].IsOk());
        EXPECT_TRUE(bitmaps.multiRangeBitmaps[i].IsOk());
        EXPECT_NE(bitmaps.playbackRangeBitmaps[i].GetMask(), nullptr);
    }
    // The skinned buttons' sizes.
    EXPECT_EQ(bitmaps.buttonImages[0].GetSize(), wxSize(132, 18));
    EXPECT_EQ(bitmaps.button68Images[0].GetSize(), wxSize(66, 18));
    EXPECT_EQ(bitmaps.arrowImages[0][0].GetSize(), wxSize(20, 18));

    ASSERT_TRUE(bitmaps.wizardBackground.IsOk());
    EXPECT_EQ(bitmaps.wizardBackground.GetSize(), wxSize(800, 360));
    // Making the instance already counts as one load, at 800 by 360, so the two calls below with
    // that same size must leave the count at 1.
    EXPECT_EQ(bitmaps.GetWizardBackgroundLoads(), 1);
    bitmaps.ScaleWizardBackground(800, 360);
    bitmaps.ScaleWizardBackground(800, 360);
    EXPECT_EQ(bitmaps.GetWizardBackgroundLoads(), 1);
    // A new size takes the count from 1 to 2. Asking for 1024 by 500 again keeps it at 2, which
    // shows that the comparison is with the latest size and not with the first one.
    bitmaps.ScaleWizardBackground(1024, 500);
    EXPECT_EQ(bitmaps.GetWizardBackgroundLoads(), 2);
    EXPECT_EQ(bitmaps.wizardBackground.GetSize(), wxSize(1024, 500));
    bitmaps.ScaleWizardBackground(1024, 500);
    EXPECT_EQ(bitmaps.GetWizardBackgroundLoads(), 2);
    EXPECT_EQ(bitmaps.wizardBackgroundWidth, 1024);
    EXPECT_EQ(bitmaps.wizardBackgroundHeight, 500);

    InterfaceBitmaps::DestroyInstance();
}

TEST(InterfaceBitmaps, MissingFilesLeaveEmptyImages)
{
    zeq::test::TempFolder empty;
    // The current folder belongs to the whole process, so it is kept here and put back at the end;
    // otherwise later tests would look for their files in the temporary folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(empty.Path().utf8_string());
    InterfaceBitmaps::DestroyInstance();
    {
        zeq::test::LogCapture log;
        InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
        // These checks carry on after a failure, so the instance is still destroyed and the folder
        // still restored.
        EXPECT_FALSE(bitmaps.buttonImages[0].IsOk());
        EXPECT_FALSE(bitmaps.wizardBackground.IsOk());
        EXPECT_FALSE(bitmaps.playbackRangeBitmaps[0].IsOk());
        EXPECT_GT(log.Count(wxLOG_Error), 0);
    }
    InterfaceBitmaps::DestroyInstance();
    std::filesystem::current_path(previous);
}
