// Includes a header of another suffix: the build must refuse it.
#include "ui/window_port.hpp"
