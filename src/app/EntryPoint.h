// Starts the program: the toolkit's entry point with the application object.
#pragma once

namespace zeq::app
{
int Run(int argc, char** argv);
}
