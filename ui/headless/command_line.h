#pragma once

// Everything a command line can ask for apart from the window itself: --check, --help,
// --version, wrong arguments, and the window asked for in a build that has none.

#include <string>
#include <string_view>
#include <vector>

#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "platform/process_port.h"
#include "session/check_session.h"
#include "ui/headless/analyze_run.h"
#include "ui/headless/check_arguments.h"
#include "ui/headless/headless_check.h"
#include "ui/store_reservation.h"
#include "ui/window_port.h"
#include "verify/engine_options.h"
#include "verify/pass_progress.h"

namespace sysproof {

template <class P>
std::string noWindowMessage() {
    const std::string name(P::programName);
    return "This build of " + name + " has no window; check a system with " + name +
           " --check FILE (see " + name + " --help).";
}

// reserveStore is called only when a check is about to run; it answers the store, or
// null when its memory cannot be had, and the program then stops with exit status 3.
template <class P, class ReserveStore>
int runInvocation(const Invocation& invocation, ReserveStore&& reserveStore, ProcessPort& process,
                  HeadlessStreams streams) {
    switch (invocation.kind) {
        case Invocation::Kind::Help:
            return writeAnswer(P::programName, usageText(P::programName, P::gameLabel), exitChecked,
                               streams);
        case Invocation::Kind::Version:
            return writeAnswer(P::programName, versionText(P::programName, P::gameLabel),
                               exitChecked, streams);
        case Invocation::Kind::Wrong:
            streams.err << wrongArgumentsMessage(P::programName, invocation.problem) << "\n";
            return exitWrongUse;
        case Invocation::Kind::Window:
        case Invocation::Kind::AnalyzeDialog:
            streams.err << noWindowMessage<P>() << "\n";
            return exitWrongUse;
        case Invocation::Kind::Check:
        case Invocation::Kind::Analyze:
            break;
    }
    SystemStore<P>* store = reserveStore();
    if (store == nullptr) {
        streams.err << storeUnavailableMessage<P>() << "\n";
        return exitStoreUnavailable;
    }
    if (invocation.kind == Invocation::Kind::Analyze) {
        return runHeadlessAnalysis<P>(invocation.analyze, *store, streams);
    }
    PassProgress progress;
    GameCheckSession<P> session(
        *store, process,
        EngineOptions{invocation.check.engine, invocation.check.threads, &progress});
    return runHeadlessCheck(invocation.check, session, progress, streams);
}

// The same from the raw arguments after the program name.
template <class P, class ReserveStore>
int runCommandLine(const std::vector<std::string>& args, ReserveStore&& reserveStore,
                   ProcessPort& process, HeadlessStreams streams) {
    return runInvocation<P>(parseArguments(args, P::pickSize), reserveStore, process, streams);
}

}  // namespace sysproof
