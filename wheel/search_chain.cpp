/*
 * Runs one chain from context to outcome: the trim or build step fills in the wheel, the context
 * gives the totals, and refused memory becomes a flag.
 */
#include "wheel/search_chain.h"

#include <new>

#include "wheel/build_step.h"
#include "wheel/chain_context.h"
#include "wheel/trim_step.h"

namespace sysproof::wheel {

ChainOutcome runChain(const ChainInput& input, ChainsShared& shared, ChainStatus& status) {
    ChainOutcome outcome;
    try {
        ChainContext context(input, shared, status);
        if (input.task == WheelTask::trim) {
            TrimStep(context).run(outcome);
        } else {
            // Fill comes here as well as build.
            BuildStep(context).run(outcome);
        }
        outcome.scored = context.scored;
        outcome.countsBytes = context.counts.bytes();
        outcome.timeRanOut = context.timeRanOut;
    } catch (const std::bad_alloc&) {
        // On a thread of its own nothing may escape; the search tells the refusal.
        outcome = ChainOutcome{};
        outcome.memoryRefused = true;
        shared.givenUp.store(true);
    }
    // Set after a refusal too: the progress loop in runChains polls until every chain is done, and
    // would otherwise never reach its joins.
    status.done.store(true);
    return outcome;
}

}  // namespace sysproof::wheel
