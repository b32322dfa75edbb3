#include "platform/project_side.h"
