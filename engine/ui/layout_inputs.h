#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class RectTransform;

// Everything a canvas's layout pass reads, written down as plain words: the
// elements of the branch in order, their rectangles and the fields of their
// layout components. Two equal records mean the pass would find the screen
// as it left it. Fields are public all over the UI, so a change is found by
// comparing what is there with the record, not by setters remembering to say.
class LayoutInputs {
public:
    void Add(float v);
    void Add(std::uint64_t v) { words_.push_back(v); }
    void Add(int v) { words_.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void Add(bool v) { words_.push_back(v ? 1 : 0); }
    void Add(const void* p) { words_.push_back(reinterpret_cast<std::uintptr_t>(p)); }
    void Add(std::string_view s);

    // Adds the branch under root, as the layout pass collects it.
    void AddBranch(RectTransform& rt);
    void Clear() { words_.clear(); }
    bool operator==(const LayoutInputs&) const = default;

private:
    std::vector<std::uint64_t> words_;
};

}  // namespace engine
