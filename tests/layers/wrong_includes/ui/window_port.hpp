#pragma once
// What the lower layers must not know of, under another suffix.
