#pragma once
#include "cli/command_line.h"
// The window includes nothing of the command line: the layer check must name this include.
