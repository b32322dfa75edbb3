// Names the window in angle brackets: the build must refuse it.
#include <ui/window_port.h>
