#pragma once
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

// The value put into a translation's placeholders: a number or a text, held as
// the text it shows. Integers print plainly, floating-point numbers in their
// shortest round-trip form (2.5, 0.1, 1e+20).
class LocalizedValue {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) LocalizedValue(T value) : text_(std::to_string(value)) {}
    template <std::floating_point T>
    LocalizedValue(T value) : text_(ShortestText(value)) {}
    LocalizedValue(std::string text) : text_(std::move(text)) {}
    LocalizedValue(std::string_view text) : text_(text) {}
    LocalizedValue(const char* text) : text_(text) {}

    const std::string& Text() const { return text_; }

private:
    template <std::floating_point T>
    static std::string ShortestText(T value) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
    }

    std::string text_;
};

// The one way the game turns a text term into text for the player.
struct LocalizationHelper {
    // The current language's translation of `key`; the key itself, unchanged,
    // when the translation is missing, empty or equal to the key. Placeholders
    // stay as they are.
    static std::string GetLocalizedText(const std::string& key);
    // As above, and every placeholder of the translation ("{" digits "}") is
    // replaced by the value's text, the same text whatever the number. The
    // value goes in literally ("$1" stays "$1"). A key without translation is
    // returned as it is, placeholders included.
    static std::string GetLocalizedText(const std::string& key, const LocalizedValue& value);
};
