// Corvanta: program entry. Everything else lives in the libraries.
#include "app/programwiring.h"
#include "common/savefile.h"
#include "shell/corvantaapplication.h"
#include "shell/startup.h"

int main(int argc, char **argv)
{
    corvanta::IgnoreFileSizeSignal();
    corvanta::CorvantaApplication app(argc, argv);
    corvanta::Startup startup;
    corvanta::WireProgram(startup);
    return startup.Run(app);
}
