#include "ui/command_line_side.h"
#include "ui/engine_inside.h"
#include "ui/window_port.h"
