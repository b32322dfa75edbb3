#pragma once

// A window program has no console of its own. When it was started from one (as with
// `sysproof.exe --check FILE` typed at a prompt), its output should still appear there.

namespace sysproof::platform {

// Sends stdout and stderr to the console of the parent process when they lead nowhere
// yet; leaves them alone when they already go to a file, a pipe or a console. Call it
// before anything is printed. Does nothing where programs always have their streams.
void attachParentConsole();

// The programs write UTF-8 (names the user typed among it). Where std::cout or std::cerr
// is a Windows console, this makes it show that text as written, through the console's
// wide API; a file or a pipe still gets the UTF-8 bytes. Call it after
// attachParentConsole and before anything is printed. Does nothing on POSIX, whose
// terminals take the bytes as they are.
void showUtf8OnConsoles();

// A reader that leaves (`sysproof --check FILE | head -1`) must not end the program by
// a signal: the write then fails, and the program reports it with its own status.
void keepWritesToClosedPipesFromEndingTheProgram();

}  // namespace sysproof::platform
