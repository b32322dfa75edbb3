#pragma once

// What both programs do from main(): with no argument, or with one file, the window
// (reading that file at once); with --analyze-dialog the analysis of a file chosen in a
// dialog, shown in the browser; every other mode (--check, --analyze, --draws, --fill,
// --trim, --build, --help, --version) on the console, through runCommandLine. The store is reserved
// first whenever a system may be read, and the program stops with exit status 3 when it cannot be
// had.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/analysis_page_of_read.h"
#include "cli/check_arguments.h"
#include "cli/command_line.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/desktop.h"
#include "platform/processor_count.h"
#include "platform/system_process.h"
#include "platform/terminal.h"
#include "session/built_in_game.h"
#include "session/check_session.h"
#include "session/game_store.h"
#include "ui/analyze_dialog.h"
#include "ui/exit_status.h"
#include "ui/layout.h"
#include "ui/main_controller.h"
#include "ui/store_reservation.h"
#include "ui/window_face.h"
#include "ui/window_port.h"
#include "verify/engine_options.h"
#include "verify/pass_threads.h"

namespace sysproof {

// The window over a game's session, until it is closed. A game whose grid the window
// cannot show is checked with --check only.
inline int runWindow(CheckSession& session, const std::string& initialFile,
                     WheelAnalysisOpener* analyzer = nullptr) {
    const std::optional<WindowLayout> layout = mainWindowLayout(session.game());
    if (!layout) {
        std::cerr << noWindowMessage(session.game()) << "\n";
        return exitWrongUse;
    }
    MainController controller(session, nullptr, analyzer);
    // The window's end code is 0; a back end that could not show a window at all (no
    // display) answers otherwise, and the exit status says so.
    return runMainWindow(
        *layout, controller, [&controller](MainWindowHost& host) { controller.attach(host); },
        initialFile);
}

// The desktop itself: the program's dialog and message boxes, the platform's browser.
class DesktopAnalyzePort : public AnalyzeDialogPort {
  public:
    explicit DesktopAnalyzePort(std::string_view programName) : programName_(programName) {}

    std::string chooseSystemFile() override { return askForSystemFile(); }
    void showMessage(const std::string& message, MessageTone tone) override {
        showMessageBox(programName_, message, tone);
    }
    std::string documentsFolder() override { return platform::documentsFolder(); }
    bool openInBrowser(const std::string& page, std::string& reason) override {
        return platform::openInBrowser(page, reason);
    }

  private:
    std::string programName_;
};

// Every check of the window uses the fast engine on every core.
inline int runWindowProgram(const BuiltInGame& builtIn, const std::string& initialFile) {
    const Game& game = builtIn.game;
    platform::SystemProcess process;
    const std::unique_ptr<GameStore> store = builtIn.reserveStore(game.storeCapacity);
    if (store == nullptr) {
        std::cerr << storeUnavailableMessage(game) << "\n";
        showStartupFailure(std::string(game.programName), storeUnavailableMessage(game));
        return exitStoreUnavailable;
    }
    const std::unique_ptr<CheckSession> session =
        store->openSession(process, EngineOptions{EngineKind::Fast, 0});
    // The session reads into the store the analysis runs over.
    DesktopAnalyzePort desktop(game.programName);
    WindowAnalysisOpener analyzer(game, store->analysisStore(), desktop, platform::pathSeparators(),
                                  analysisPageOfRead);
    return runWindow(*session, initialFile, &analyzer);
}

// Never touches a console, so none flashes up when a menu entry starts it.
inline int runAnalyzeDialogProgram(const BuiltInGame& builtIn) {
    const Game& game = builtIn.game;
    const std::unique_ptr<GameStore> store = builtIn.reserveStore(game.storeCapacity);
    if (store == nullptr) {
        showStartupFailure(std::string(game.programName), storeUnavailableMessage(game));
        return exitStoreUnavailable;
    }
    DesktopAnalyzePort port(game.programName);
    return runAnalyzeDialog(game, store->analysisStore(), port, platform::pathSeparators(),
                            analysisPageOfRead);
}

inline int programMain(const BuiltInGame& builtIn, int argc, char** argv) {
    const Game& game = builtIn.game;
    // Every core, in the window and on the command line alike: the processors this
    // process may run on.
    setEveryCoreCount(platform::usableProcessorCount());
    const std::vector<std::string> args = platform::commandLineArguments(argc, argv);
    const Invocation invocation = parseArguments(args, game.pickSize);
    if (invocation.kind == Invocation::Kind::Window && windowAvailable()) {
        return runWindowProgram(builtIn, invocation.initialFile);
    }
    if (invocation.kind == Invocation::Kind::AnalyzeDialog && windowAvailable()) {
        return runAnalyzeDialogProgram(builtIn);
    }

    // Everything from here on answers on the console; a Windows window program has to
    // borrow the console it was started from before it prints a word.
    platform::attachParentConsole();
    platform::showUtf8OnConsoles();
    platform::keepWritesToClosedPipesFromEndingTheProgram();
    std::unique_ptr<GameStore> store;
    const auto reserveStore = [&builtIn, &store]() -> GameStore* {
        store = builtIn.reserveStore(builtIn.game.storeCapacity);
        return store.get();
    };
    platform::SystemProcess process;
    return runCommandLine(
        game, args, reserveStore, process,
        HeadlessStreams{std::cout, std::cerr, platform::standardErrorIsTerminal()});
}

}  // namespace sysproof
