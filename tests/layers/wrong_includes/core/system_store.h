// What the platform layer must not know of.
