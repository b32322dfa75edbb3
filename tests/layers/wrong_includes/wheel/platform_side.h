// The search is pure: the layer check must name this include of the platform.
#include "platform/project_side.h"
