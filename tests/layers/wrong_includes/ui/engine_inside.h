// Compiles the engine again: the layer check must name this include.
#include "verify/fast/engine.h"
