#pragma once

// Moved to session/; the command line follows it.
#include "session/output_files.h"
