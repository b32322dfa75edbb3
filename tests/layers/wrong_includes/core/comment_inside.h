// Has a comment inside the directive: the build must refuse it.
#include /* the window's port */ "ui/window_port.h"
