#pragma once
#include <algorithm>
#include <string_view>
#include <vector>

// Text order for the catalogue lists, close to the default culture-aware order
// of common runtimes (not byte order), so authored keys sort the way a designer
// expects:
//  1. Compare ignoring case, character by character: spaces and punctuation come
//     first (in the usual collation order, "_" before "-"), then digits, then
//     letters A to Z; a text that is a prefix of another comes first.
//  2. On a full tie, the first case difference decides: lower case first ("a" < "A").
//  3. Then byte order.
// Bytes of non-ASCII characters sort after the letters, by byte value.
// Returns <0, 0 or >0. The empty text sorts before every other text.
int CultureCompare(std::string_view a, std::string_view b);

// Stable ascending sort by a text key under CultureCompare: records with equal
// keys keep their order. `key(element)` returns something convertible to
// std::string_view; an unset key is the empty text and sorts first.
template <class T, class KeyFn>
void SortByKey(std::vector<T>& list, KeyFn key) {
    std::stable_sort(list.begin(), list.end(), [&key](const T& a, const T& b) {
        return CultureCompare(std::string_view(key(a)), std::string_view(key(b))) < 0;
    });
}
