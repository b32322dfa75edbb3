// "Every core" (threads 0) is the count the program sets at start, the processors it
// may run on: the estimate, the engine's threads and the wheel search's chains all
// follow it, never the machine's count.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "tests/wheel/wheel_brute_force.h"
#include "verify/engine_options.h"
#include "verify/fast_engine_costs.h"
#include "verify/pass_threads.h"
#include "verify/work_estimate.h"
#include "wheel/wheel_search.h"

namespace sysproof {
namespace {

// Sets the count for one test and puts back the one found.
class EveryCoreCount {
  public:
    explicit EveryCoreCount(int processors) : found_(everyCoreCount()) {
        setEveryCoreCount(processors);
    }
    ~EveryCoreCount() { setEveryCoreCount(found_); }
    EveryCoreCount(const EveryCoreCount&) = delete;
    EveryCoreCount& operator=(const EveryCoreCount&) = delete;

  private:
    int found_;
};

EngineOptions fastWith(int threads) {
    return EngineOptions{EngineKind::Fast, threads};
}

TEST(EveryCore, TheEstimateOfEveryCoreIsThatOfTheProcessorsSet) {
    using P = Lotto7of39;
    const std::int32_t lines = 2000000;
    for (const int processors : {1, 2, 3}) {
        SCOPED_TRACE(processors);
        const EveryCoreCount set(processors);
        const WorkEstimate every = computeWorkEstimate<P>(lines, P::poolSize, fastWith(0));
        EXPECT_EQ(every.passSeconds,
                  computeWorkEstimate<P>(lines, P::poolSize, fastWith(processors)).passSeconds);
        // More threads than processors run no faster.
        EXPECT_EQ(every.passSeconds,
                  computeWorkEstimate<P>(lines, P::poolSize, fastWith(processors + 4)).passSeconds);
        EXPECT_EQ(passThreads(0, binomial(P::poolSize, P::pickSize)), processors);
    }
    // One processor, then two: the estimate of every core shortens with them.
    const auto secondsOn = [&](int processors) {
        const EveryCoreCount set(processors);
        return computeWorkEstimate<P>(lines, P::poolSize, fastWith(0)).totalSeconds;
    };
    EXPECT_LT(secondsOn(2), secondsOn(1));
}

TEST(EveryCore, ACountBelowOneIsOne) {
    for (const int processors : {0, -3}) {
        const EveryCoreCount set(processors);
        EXPECT_EQ(everyCoreCount(), 1) << processors;
    }
}

TEST(EveryCore, AWheelSearchStartsOneChainPerProcessorSet) {
    const wheel::WheelShape shape = wheel::testing::shapeOf(13, 4, 2, 3);
    wheel::SearchSettings settings;
    settings.seconds = 30;
    settings.movesPerChain = 2000;
    settings.seed = 5;
    settings.threads = 0;
    for (const int processors : {1, 3}) {
        const EveryCoreCount set(processors);
        EXPECT_EQ(wheel::searchWheel(wheel::WheelTask::build, shape, {}, settings).chains,
                  processors);
    }
}

}  // namespace
}  // namespace sysproof
