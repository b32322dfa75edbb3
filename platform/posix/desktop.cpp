/*
 * Finds folders through environment variables and stat, and shows a file by running xdg-open as a
 * child process and waiting for it to exit.
 */
#include "platform/desktop.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace sysproof::platform {

namespace {
// stat follows links, so a link to a folder counts as one.
bool isFolder(const std::string& path) {
    struct stat status {};
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// An unset variable and an empty one both come back as "", which isFolder() turns down.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
}  // namespace

std::string_view pathSeparators() {
    return "/";
}

// The desktop's own setting first, then the usual folder, then home itself.
std::string documentsFolder() {
    const std::string configured = environment("XDG_DOCUMENTS_DIR");
    if (isFolder(configured)) {
        return configured;
    }
    const std::string home = environment("HOME");
    if (isFolder(home + "/Documents")) {
        return home + "/Documents";
    }
    return isFolder(home) ? home : "";
}

// xdg-open picks the user's browser on every desktop; the path is handed over as one
// argument, never through a shell.
bool openInBrowser(const std::string& path, std::string& reason) {
    // argv takes pointers to writable characters, hence the local copies, which outlive the spawn
    // call.
    std::string program = "xdg-open";
    std::string file = path;
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    const int failure = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (failure != 0) {
        reason = failure == ENOENT
                     ? "xdg-open is not installed (package xdg-utils)"
                     : std::string("xdg-open cannot be started: ") + std::strerror(failure);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait with EINTR while the child still runs, so only other errors
    // end the loop.
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR) {
            reason = "xdg-open was lost";
            return false;
        }
    }
    // The exit status means something only after a normal exit, so WIFEXITED is tested first; a
    // child killed by a signal counts as a failure too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        reason = "xdg-open found no program to show it";
        return false;
    }
    return true;
}

}  // namespace sysproof::platform
