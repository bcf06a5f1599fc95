// Test main for model code: the toolkit is initialised without a display.
#include <clocale>

#include <gtest/gtest.h>
#include <wx/init.h>

#include "support/TestSupport.h"

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk())
    {
        std::fprintf(stderr, "the toolkit could not be initialised\n");
        return 1;
    }
    zeq::test::InstallToolkitHooks();
    return RUN_ALL_TESTS();
}
