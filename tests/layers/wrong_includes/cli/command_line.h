#pragma once
// The command line, above the window: nothing of ui/ may include it.
