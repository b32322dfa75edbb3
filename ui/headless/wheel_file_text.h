#pragma once

// Moved to session/; the command line follows it.
#include "session/wheel_file_text.h"
