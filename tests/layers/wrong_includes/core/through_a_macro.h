// Names the window through a macro: the build must refuse it.
#define FIXTURE_WINDOW_PORT "ui/window_port.h"
#include FIXTURE_WINDOW_PORT
