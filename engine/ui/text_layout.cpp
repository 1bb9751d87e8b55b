/*
 * Breaks a string into lines of styled runs, measured with the current font metrics. Build first
 * has Parser turn the text into atoms, each pointing by index into a table of styles, and measures
 * them one by one. Greedy breaking then sorts atom indices into lines, and neighbouring atoms of
 * equal style are merged into runs that are measured again as a whole. Since atoms hold indices,
 * the style table is only ever appended to.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <map>

#include "engine/html_color.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

struct Style {
    std::string font;
    bool hasColor = false;
    Color color;
};

// The smallest piece, which line breaking does not cut. `text` holds one UTF-8 character, a single
// space or a sprite's name, and is empty for a line break; `style` indexes Parser::styles.
struct Atom {
    enum class Kind { Char, Space, Sprite, Newline } kind = Kind::Char;
    std::string text;
    int style = 0;
    float width = 0;
};

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote from matching itself at both ends. Quotes that do not
    // match are left in place.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// "#RRGGBB" or "#RRGGBBAA", quoted or not.
bool ParseColor(std::string_view v, Color& out) {
    return TryParseHtmlColor(Unquote(v), out);
}

// The name in `sprite name="x"` or `sprite="x"`, else empty.
std::string SpriteName(std::string_view tag) {
    std::string_view rest;
    if (tag.starts_with("sprite name="))
        rest = tag.substr(12);
    else if (tag.starts_with("sprite="))
        rest = tag.substr(7);
    else
        return {};
    // A quoted name may contain spaces and ends at the same kind of quote. Without a closing quote
    // the result is empty, so Tag refuses it and the tag stays as text.
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'')) {
        size_t end = rest.find(rest[0], 1);
        return end == std::string_view::npos ? std::string{} : std::string(rest.substr(1, end - 1));
    }
    return std::string(rest.substr(0, rest.find(' ')));
}

// Keeps a reference to the settings, which must therefore outlive the parser.
class Parser {
public:
    explicit Parser(const TextLayout::Settings& s) : s_(s) {}

    void Run(std::string_view text) {
        // Entry 0 is the plain style. It has to exist before any tag is read, because Restyle
        // compares with styles.back().
        styles.push_back({s_.font, false, {}});
        for (size_t i = 0; i < text.size();) {
            if (s_.richText && text[i] == '<') {
                size_t close = text.find('>', i + 1);
                // An unclosed or unknown tag falls through: its '<' becomes an ordinary character
                // and scanning resumes just after it. So "<x<b>" shows "<x" and then turns bold.
                if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            char c = text[i];
            if (c == '\n') {
                atoms.push_back({Atom::Kind::Newline, {}, style_, 0});
                ++i;
            } else if (c == '\r') {
                // Dropped, so "\r\n" makes one line break and not two.
                ++i;
            } else if (c == ' ' || c == '\t') {
                atoms.push_back({Atom::Kind::Space, " ", style_, 0});
                ++i;
            } else {
                // Clamped to the bytes left, for text that ends in the middle of a character.
                size_t n = std::min(TextLayout::CodePointLength(static_cast<unsigned char>(c)),
                                    text.size() - i);
                atoms.push_back({Atom::Kind::Char, std::string(text.substr(i, n)), style_, 0});
                i += n;
            }
        }
    }

    std::vector<Style> styles;
    std::vector<Atom> atoms;

private:
    // Returns whether the tag was consumed; on false nothing has changed and the text is shown as
    // written. Stray closing tags are consumed without effect: the bold count stops at zero, so an
    // extra </b> does not cancel a later <b>.
    bool Tag(std::string_view tag) {
        if (tag == "b") {
            ++bold_;
        } else if (tag == "/b") {
            bold_ = std::max(0, bold_ - 1);
        } else if (tag.starts_with("color=")) {
            Color c;
            if (!ParseColor(tag.substr(6), c)) return false;
            colors_.push_back(c);
        } else if (tag == "/color") {
            if (!colors_.empty()) colors_.pop_back();
        } else if (std::string name = SpriteName(tag); !name.empty()) {
            atoms.push_back({Atom::Kind::Sprite, std::move(name), style_, 0});
            return true;
        } else {
            return false;
        }
        Restyle();
        return true;
    }

    void Restyle() {
        Style st;
        // Bold swaps only the regular font; a label set in another font keeps it.
        st.font = bold_ > 0 && s_.font == kFontRegular ? kFontBold : s_.font;
        st.hasColor = !colors_.empty();
        if (st.hasColor) st.color = colors_.back();
        // Only the latest entry is compared, so going back to an earlier style appends an equal
        // copy under a new index.
        const Style& last = styles.back();
        if (last.font != st.font || last.hasColor != st.hasColor || !(last.color == st.color))
            styles.push_back(std::move(st));
        style_ = static_cast<int>(styles.size()) - 1;
    }

    const TextLayout::Settings& s_;
    int bold_ = 0;
    std::vector<Color> colors_;
    int style_ = 0;
};

}  // namespace

// Reads the length from the lead byte's high bits: 0xC3 shifted right by 5 is 6, so two bytes. A
// byte that cannot start a character counts as one, so loops stepping by this length still
// advance.
size_t TextLayout::CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

TextLayout TextLayout::Build(std::string_view text, const Settings& s) {
    TextLayout out;
    FontMetrics& metrics = FontMetrics::Current();
    out.fontSize = s.fontSize;
    out.lineHeight = metrics.LineHeight(s.font, s.fontSize);
    out.lineAdvance = out.lineHeight * s.lineSpacing;
    out.ascent = metrics.Ascent(s.font, s.fontSize);
    // Empty text gives the line metrics but no lines and a height of 0, whereas text made only of
    // tags gives one empty line.
    if (text.empty()) return out;

    Parser p(s);
    p.Run(text);
    // Measures each distinct character once per style index.
    std::map<std::pair<int, std::string>, float> measured;
    for (Atom& a : p.atoms) {
        if (a.kind == Atom::Kind::Newline) continue;
        if (a.kind == Atom::Kind::Sprite) {
            const Sprite* sp = SpriteLibrary::Instance().Get(a.text);
            float aspect = sp && sp->source.h > 0 ? sp->source.w / sp->source.h : 1;
            a.width = out.lineHeight * aspect;
        } else {
            auto key = std::make_pair(a.style, a.text);
            auto it = measured.find(key);
            if (it == measured.end())
                it =
                    measured.emplace(key, metrics.Width(p.styles[a.style].font, s.fontSize, a.text))
                        .first;
            a.width = it->second;
        }
        ++out.characterCount;
    }

    // Greedy breaking over words; `line` holds atom indices.
    std::vector<std::vector<size_t>> lineAtoms(1);
    float lineWidth = 0;
    auto newLine = [&] {
        lineAtoms.emplace_back();
        lineWidth = 0;
    };
    const auto& atoms = p.atoms;
    size_t i = 0;
    while (i < atoms.size()) {
        const Atom& a = atoms[i];
        if (a.kind == Atom::Kind::Newline) {
            newLine();
            ++i;
            continue;
        }
        if (a.kind == Atom::Kind::Space) {
            lineAtoms.back().push_back(i);
            lineWidth += a.width;
            ++i;
            continue;
        }
        // A word is an unbroken stretch of characters and icons, so an icon touching letters wraps
        // together with them.
        size_t end = i;
        float wordWidth = 0;
        while (end < atoms.size() &&
               (atoms[end].kind == Atom::Kind::Char || atoms[end].kind == Atom::Kind::Sprite))
            wordWidth += atoms[end++].width;
        const float eps = 0.01f;
        // lineWidth > 0 stops a word at the start of a line from leaving an empty line behind. At
        // width 100, a line at 70 followed by a word of 40 wraps.
        if (s.wrap && lineWidth > 0 && lineWidth + wordWidth > s.width + eps) {
            // Spaces before a wrap are dropped.
            auto& cur = lineAtoms.back();
            while (!cur.empty() && atoms[cur.back()].kind == Atom::Kind::Space) cur.pop_back();
            // `cur` must not be used after this call, which can reallocate lineAtoms.
            newLine();
        }
        if (s.wrap && wordWidth > s.width + eps) {
            out.splitWord = true;
            for (size_t k = i; k < end; ++k) {
                // Takes at least one atom per line, even where a single character is wider than
                // the line. Three atoms of 40 at width 100 split into two and one.
                if (lineWidth > 0 && lineWidth + atoms[k].width > s.width + eps) newLine();
                lineAtoms.back().push_back(k);
                lineWidth += atoms[k].width;
            }
        } else {
            for (size_t k = i; k < end; ++k) lineAtoms.back().push_back(k);
            lineWidth += wordWidth;
        }
        i = end;
    }

    // Lines into runs of one style; trailing spaces do not count.
    for (auto& la : lineAtoms) {
        while (!la.empty() && atoms[la.back()].kind == Atom::Kind::Space) la.pop_back();
        Line line;
        for (size_t idx : la) {
            const Atom& a = atoms[idx];
            const Style& st = p.styles[a.style];
            bool sprite = a.kind == Atom::Kind::Sprite;
            if (!sprite && !line.runs.empty() && !line.runs.back().isSprite) {
                Run& last = line.runs.back();
                // Compares the style's fields and not its index, because equal styles can sit at
                // different indices: "a<b></b>c" becomes the single run "ac".
                if (last.font == st.font && last.hasColor == st.hasColor &&
                    last.color == st.color) {
                    last.text += a.text;
                    continue;
                }
            }
            Run r;
            r.isSprite = sprite;
            r.text = a.text;
            r.font = st.font;
            r.hasColor = st.hasColor;
            r.color = st.color;
            if (sprite) r.width = a.width;
            line.runs.push_back(std::move(r));
        }
        float x = 0;
        for (Run& r : line.runs) {
            // Measured as a whole string, so the line's width need not equal the sum of the
            // character widths used for breaking.
            if (!r.isSprite) r.width = metrics.Width(r.font, s.fontSize, r.text);
            r.x = x;
            x += r.width;
        }
        line.width = x;
        out.width = std::max(out.width, x);
        out.lines.push_back(std::move(line));
    }
    out.height = out.lines.empty() ? 0 : out.lineHeight + out.LineTop(out.lines.size() - 1);
    return out;
}

}  // namespace engine
