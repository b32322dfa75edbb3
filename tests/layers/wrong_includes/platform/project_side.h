// Depends on the project: the layer check must name this include.
#include "core/system_store.h"
