/*
 * Runs programMain for the Lotto6of60 profile and returns its exit code.
 */
#include "core/lottery_profile.h"
#include "ui/program_main.h"

int main(int argc, char** argv) {
    return sysproof::programMain<sysproof::Lotto6of60>(argc, argv);
}
