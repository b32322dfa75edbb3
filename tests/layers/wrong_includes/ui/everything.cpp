#include "ui/engine_inside.h"
#include "ui/window_port.h"
