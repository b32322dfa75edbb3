#pragma once

// How the logic reaches the running process: its priority and a steady clock. The
// real process implements it here; tests give a scripted clock.

namespace sysproof {

enum class PriorityClass { Normal, High };

class ProcessPort {
  public:
    virtual ~ProcessPort() = default;
    // High raises the priority for a pass, but only from the normal level; Normal puts
    // back exactly the level found before the last High.
    virtual void setPriorityClass(PriorityClass priority) = 0;
    // Seconds on a clock that never jumps (no time zone, no daylight saving, no clock
    // setting); only differences of two readings mean anything.
    virtual double steadySeconds() = 0;
};

}  // namespace sysproof
