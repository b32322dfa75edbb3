#include "wheel/platform_side.h"
