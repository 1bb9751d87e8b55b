#include "core/localization_helper.h"

#include <optional>
#include <regex>

#include "engine/localization.h"

namespace {

// The translation, or nothing when it is missing, empty or the key itself
// (an untranslated term in some tables holds its own name).
std::optional<std::string> Lookup(const std::string& key) {
    auto text = engine::Localization::Instance().Translate(key);
    if (!text || text->empty() || *text == key) return std::nullopt;
    return text;
}

}  // namespace

std::string LocalizationHelper::GetLocalizedText(const std::string& key) {
    auto text = Lookup(key);
    return text ? *std::move(text) : key;
}

std::string LocalizationHelper::GetLocalizedText(const std::string& key,
                                                 const LocalizedValue& value) {
    auto text = Lookup(key);
    if (!text) return key;
    if (text->find('{') == std::string::npos) return *std::move(text);

    // Built by hand: regex_replace would read "$" in the value as a back-reference.
    static const std::regex kPlaceholder(R"(\{\d+\})");
    std::string out;
    out.reserve(text->size() + value.Text().size());
    auto last = text->cbegin();
    for (std::sregex_iterator it(text->cbegin(), text->cend(), kPlaceholder), end; it != end;
         ++it) {
        out.append(last, (*it)[0].first);
        out += value.Text();
        last = (*it)[0].second;
    }
    out.append(last, text->cend());
    return out;
}
