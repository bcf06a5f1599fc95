// The folders the tests read from, fixed when the build is configured. They are defined in the one
// source the build generates from BuildPaths.cpp.in rather than in a compile definition, so that
// every other object compiles the same in any checkout and the compiler cache shares it between
// clones. The test executables take this header in their precompiled header.
#pragma once

namespace zeq::test::build
{
// The tests' folder in the checkout (the fixtures beside the tests).
extern const char testDir[];
// The executable's folder in the build tree, where the generated run-time content is.
extern const char contentDir[];
} // namespace zeq::test::build

#define TREMOLAN_TEST_DIR ::zeq::test::build::testDir
#define TREMOLAN_CONTENT_DIR ::zeq::test::build::contentDir
