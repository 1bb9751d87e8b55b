// Every screen of the game at a wide and a 4:3 window (some at every shape
// from half a 1080p screen to 21:9), in every shipped language, measured with
// the real fonts: each visible text fits its box, is at least 12 px tall and
// lies clear of other texts and icons; nothing of the interface and no
// combatant is cut by the window's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/localization.h"
#include "screens/screen_fixture.h"
#include "screens/screen_inspector.h"
#include "screens/screen_table.h"

namespace screen_table {
void PrintTo(const Row& s, std::ostream* os) {
    *os << s.name;
}
void PrintTo(const WindowSize& s, std::ostream* os) {
    *os << s.w << "x" << s.h;
}
}  // namespace screen_table

namespace {

using screen_table::WindowSize;

using Case = std::tuple<screen_table::Row, WindowSize, std::string>;

class ScreenCheck : public ScreenFixture, public testing::WithParamInterface<Case> {};

TEST_P(ScreenCheck, EveryTextFitsReadsAndStandsClear) {
    const auto& [screen, size, language] = GetParam();
    Prepare(size.w, size.h, language);
    screen.open(*this);
    if (HasFatalFailure()) return;
    ASSERT_EQ(engine::Localization::Instance().CurrentLanguage(), language);
    RunFrames(1);

    const auto elements = screen_check::Inspect();
    const auto seen = screen_check::Visible(elements, Window());
    ASSERT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [&](const screen_check::Element* e) {
                                return e->kind == screen_check::Element::Kind::Text &&
                                       e->path.starts_with(screen.shows);
                            }))
        << screen.name << " does not show '" << screen.shows << "'";
    std::string faults = Faults(std::string(screen.name) + " " + std::to_string(size.w) + "x" +
                                std::to_string(size.h) + " " + language + ": ");
    EXPECT_TRUE(faults.empty()) << faults;
}

// Every row at each of its window sizes, in every language.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const auto& row : screen_table::Rows())
        for (const WindowSize& size : screen_table::SizesOf(row))
            for (const std::string& language : screen_table::Languages())
                cases.emplace_back(row, size, language);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllScreens, ScreenCheck, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             const WindowSize& size = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(size.w) + "x" + std::to_string(size.h) + "_" +
                                    std::get<2>(info.param);
                         });

class ScreenCheckLanguages : public ScreenFixture {};

TEST_F(ScreenCheckLanguages, AreEveryShippedLanguage) {
    std::vector<std::string> shipped;
    for (const auto& l : engine::Localization::Instance().Languages()) shipped.push_back(l.code);
    std::sort(shipped.begin(), shipped.end());
    std::vector<std::string> checked(screen_table::Languages().begin(),
                                     screen_table::Languages().end());
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, shipped);
}

}  // namespace
