#pragma once

// What the Test data button does: the session's passes on the system read, each column
// of the result grid written as soon as its pass has ended. The window stays disabled
// from before the first pass to after the last cell.

#include "core/game.h"
#include "session/check_session.h"
#include "ui/result_grid.h"
#include "ui/window_port.h"

namespace sysproof {

// Puts every result cell back to its text before any run; the spare top cell of the
// third column (grid::untouchedWinCell) keeps its own text.
inline void clearResultGrid(WindowPort& window) {
    for (const CellText& cell : clearedGridTexts()) {
        window.setControlText(cell.controlId, cell.text);
    }
}

// Writes a pass's column into the window as the pass ends, then tells the listener
// behind it, if any.
class GridWriter final : public PassListener {
  public:
    GridWriter(const Game& game, WindowPort& window, PassListener* next)
        : game_(game), window_(window), next_(next) {}

    void passEnded(int passIndex, const PassRecord& pass) override {
        for (const CellText& cell : passCellTexts(game_, passIndex, pass)) {
            window_.setControlText(cell.controlId, cell.text);
        }
        if (next_ != nullptr) {
            next_->passEnded(passIndex, pass);
        }
    }

  private:
    const Game& game_;
    WindowPort& window_;
    PassListener* next_;
};

// Does nothing without a system in the session's store.
inline void runVerification(CheckSession& session, WindowPort& window,
                            PassListener* observer = nullptr) {
    if (!session.storeHoldsSystem()) {
        return;
    }
    window.enableWindow(false);
    GridWriter writer(session.game(), window, observer);
    session.runPasses(&writer);
    window.enableWindow(true);
}

}  // namespace sysproof
