#pragma once

// Moved to core/; the command line follows it.
#include "core/float_chars.h"
