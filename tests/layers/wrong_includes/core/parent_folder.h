// Climbs out of its folder to the window: the build must refuse it.
#include "../ui/window_port.h"
