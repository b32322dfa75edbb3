#pragma once

// The real process: its priority and the local clock.

#include "platform/process_port.h"

namespace sysproof::platform {

class SystemProcess final : public ProcessPort {
  public:
    void setPriorityClass(PriorityClass priority) override;
    double timeOfDaySeconds() override;
};

}  // namespace sysproof::platform
