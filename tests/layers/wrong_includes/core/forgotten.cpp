// In a built folder, yet in no target: the build must name it.
