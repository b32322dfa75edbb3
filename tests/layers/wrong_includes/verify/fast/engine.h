#pragma once
// The inside of the engine.
