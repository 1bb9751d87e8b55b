/*
 * Builds the names of the CardRef values on the first call and returns a span over them, where
 * index 0 is "Card1" and index 99 is "Card100".
 */
#include "core/card_ref.h"

#include <array>
#include <string>

std::span<const std::string_view> EnumNames<CardRef>::Get() {
    // "Card" + (value + 1); built once, the views point into the static texts.
    static const std::array<std::string, kCardRefCount> texts = [] {
        std::array<std::string, kCardRefCount> t;
        for (int i = 0; i < kCardRefCount; ++i) t[i] = "Card" + std::to_string(i + 1);
        return t;
    }();
    // Must come after `texts`, whose strings it views.
    static const std::array<std::string_view, kCardRefCount> views = [] {
        std::array<std::string_view, kCardRefCount> v;
        for (int i = 0; i < kCardRefCount; ++i) v[i] = texts[i];
        return v;
    }();
    return views;
}
