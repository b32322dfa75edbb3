// Starts the path with a dot folder: the build must refuse it.
#include "./ui/window_port.h"
