// The program's entry point; everything else lives in the program library.
#include "app/EntryPoint.h"

int main(int argc, char** argv)
{
    return zeq::app::Run(argc, argv);
}
