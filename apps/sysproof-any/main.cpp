// The program of every lotto game: the game is given on the command line, and the
// program answers on the console only.

#include <iostream>
#include <string>
#include <vector>

#include "cli/any_program.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/processor_count.h"
#include "platform/system_process.h"
#include "platform/terminal.h"
#include "verify/pass_threads.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = sysproof::platform::commandLineArguments(argc, argv);
    sysproof::platform::showUtf8OnConsoles();
    sysproof::platform::keepWritesToClosedPipesFromEndingTheProgram();
    sysproof::setEveryCoreCount(sysproof::platform::usableProcessorCount());
    sysproof::platform::SystemProcess process;
    return sysproof::runAnyCommandLine(
        args, process,
        sysproof::HeadlessStreams{std::cout, std::cerr,
                                  sysproof::platform::standardErrorIsTerminal()});
}
