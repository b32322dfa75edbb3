#pragma once

// The page's fill, trim and build: the options as the player typed them, run exactly as
// `sysproof-any --game K/N --fill|--trim|--build ...` runs them (the wheel found judged
// before it is offered), on one thread; the wheel as the programs write it.

#include <string>

namespace sysproof::web {

struct WheelRequest {
    std::string game;       // "K/N", "K/N+B" or "K/N+B/M"
    std::string task;       // "fill", "trim" or "build"
    std::string guarantee;  // "T/M"
    std::string numbers;    // "1-12", "3,7,11"; "" for those the lines use
    std::string seconds;    // "" for the programs' default
    std::string seed;       // "" for the programs' default
    std::string fileName;   // fill, trim: the wheel given
    std::string bytes;
};

struct PageWheel {
    std::string sentence;   // why no wheel was made; "" when one was
    std::string report;     // the programs' report of the wheel made
    std::string wheelName;  // the name to save it under
    std::string wheel;      // numbered lines, CR LF
};

PageWheel makeWheelForPage(WheelRequest request);

}  // namespace sysproof::web
