/*
 * Builds the list of content bounds once, on the first call, by joining the fixed rules with one
 * rule per dice slot field and prefix.
 */
#include "core/record_rules.h"

#include <string>

namespace record_rules {

const std::vector<FieldRule>& FieldRules() {
    static const std::vector<FieldRule> rules = [] {
        // The paths the rules point at live as long as the rules.
        static std::vector<std::string> slotPaths;
        for (const auto prefix : kSlotPrefixes)
            for (const auto& slot : kSlotFieldRules)
                slotPaths.push_back(std::string(prefix) + std::string(slot.field));
        // slotPaths is already full here: growing it later could move the strings that the views
        // in the rules refer to.
        std::vector<FieldRule> all(std::begin(kFieldRules), std::end(kFieldRules));
        std::size_t i = 0;
        for (std::size_t p = 0; p < kSlotPrefixes.size(); ++p)
            for (const auto& slot : kSlotFieldRules)
                all.push_back({"card", slotPaths[i++], slot.min, slot.max});
        return all;
    }();
    return rules;
}

}  // namespace record_rules
