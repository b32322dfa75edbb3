#pragma once

// How the logic reaches the running process: its priority and the local clock. The
// real process implements it here; tests give a scripted clock.

namespace sysproof {

enum class PriorityClass { Normal, High };

class ProcessPort {
  public:
    virtual ~ProcessPort() = default;
    virtual void setPriorityClass(PriorityClass priority) = 0;
    // Local time of day in seconds since local midnight, millisecond resolution.
    virtual double timeOfDaySeconds() = 0;
};

}  // namespace sysproof
