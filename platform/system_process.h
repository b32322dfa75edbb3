#pragma once

// The real process: its priority and a steady clock.

#include "platform/process_port.h"

namespace sysproof::platform {

class SystemProcess final : public ProcessPort {
  public:
    void setPriorityClass(PriorityClass priority) override;
    double steadySeconds() override;

  private:
    // The level found when the priority was last raised for a pass (a nice value, or a
    // Windows priority class), put back when the pass ends.
    long levelBeforePass_ = 0;
    bool levelSaved_ = false;
};

}  // namespace sysproof::platform
