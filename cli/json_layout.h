#pragma once

// The layout of the headless JSON answers: one top-level key per line, and the entries
// of a top-level array or object one per line in compact form, so a person can read
// the object too.

#include <string>

#include <nlohmann/json.hpp>

namespace sysproof {

// Insertion order, so that the keys read in the order a person looks for them.
using Json = nlohmann::ordered_json;

std::string layeredJson(const Json& object);

}  // namespace sysproof
