#pragma once
// How many times a bench repeats a measurement: its own count, at most
// $VESTOGRAD_BENCH_ITERATIONS when set, so that a run over a catalogue of a million
// organisations stays within minutes.

#include <algorithm>
#include <cstdlib>

namespace bench {

inline int iterations(int own) {
    const char* cap = std::getenv("VESTOGRAD_BENCH_ITERATIONS");
    return cap && std::atoi(cap) > 0 ? std::min(own, std::atoi(cap)) : own;
}

}  // namespace bench
