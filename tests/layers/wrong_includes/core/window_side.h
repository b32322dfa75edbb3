// Knows the window: the layer check must name this include.
#include "ui/window_port.h"
