/*
 * Gives seconds from a replaceable source, or from the steady clock while that source is empty.
 * SetSource and Reset both change the one function that Now reads.
 */
#include "engine/clock.h"

#include <chrono>
#include <utility>

namespace engine {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}

}  // namespace

double Clock::Now() {
    auto& source = Source();
    return source ? source() : SteadySeconds();
}

void Clock::SetSource(std::function<double()> source) {
    Source() = std::move(source);
}

void Clock::Reset() {
    Source() = nullptr;
}

}  // namespace engine
