// Text measurement with the real fonts, and the fallbacks when fonts are missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "support/app_fixture.h"

namespace {

using engine::kFontBold;
using engine::kFontRegular;
using engine::LogLevel;

// Mostly compares measurements with each other or with loose bounds, so exact glyph widths can
// differ without failing it. The doubled size is allowed 3 pixels of slack because advances may be
// rounded at each size.
TEST(SdlFontMetricsTest, MeasuresWithTheRealFonts) {
    engine::SdlFontMetrics m;
    ASSERT_NE(m.Font(kFontRegular, 20), nullptr);
    ASSERT_NE(m.Font(kFontBold, 20), nullptr);
    EXPECT_GT(m.Width(kFontRegular, 20, "WWWW"), m.Width(kFontRegular, 20, "iiii") * 2);
    EXPECT_GT(m.Width(kFontBold, 20, "Dice Squad"), m.Width(kFontRegular, 20, "Dice Squad"));
    EXPECT_NEAR(m.Width(kFontRegular, 40, "Dice"), 2 * m.Width(kFontRegular, 20, "Dice"), 3);
    EXPECT_EQ(m.Width(kFontRegular, 20, ""), 0);
    float line = m.LineHeight(kFontRegular, 20), ascent = m.Ascent(kFontRegular, 20);
    EXPECT_GE(line, 20);
    EXPECT_LE(line, 30);
    EXPECT_GT(ascent, 12);
    EXPECT_LT(ascent, line);
}

TEST(SdlFontMetricsTest, MissingWeightFallsBackToTheOtherWithOneWarning) {
    testing_support::TempDir dir;
    // Copies just the regular weight into an otherwise empty folder. copy_file throws if the last
    // default folder has no DejaVuSans.ttf, so the test needs the real font there.
    std::filesystem::copy_file(engine::SdlFontMetrics::DefaultFontDirs().back() + "/DejaVuSans.ttf",
                               dir.path() / "DejaVuSans.ttf");
    engine::LogCapture log;
    engine::SdlFontMetrics m({dir.path().string()});
    EXPECT_EQ(m.Font(kFontBold, 24), m.Font(kFontRegular, 24));
    EXPECT_NE(m.Font(kFontBold, 24), nullptr);
    EXPECT_FLOAT_EQ(m.Width(kFontBold, 24, "abc"), m.Width(kFontRegular, 24, "abc"));
    // Bold was asked for several times above, by Font and by Width, yet the miss is logged once.
    // The total below shows that nothing else warned either.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Font not found: DejaVuSans-Bold"), 1);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
}

TEST(SdlFontMetricsTest, NoFontsAtAllMeansTheEstimate) {
    engine::LogCapture log;
    engine::SdlFontMetrics m({"/nonexistent/fonts"});
    engine::EstimateFontMetrics estimate;
    // Three rounds, so a warning logged per lookup would be counted three times or more instead of
    // once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(m.Width(kFontBold, 20, "héllo"), estimate.Width(kFontBold, 20, "héllo"));
        EXPECT_FLOAT_EQ(m.LineHeight(kFontRegular, 20), 24);
        EXPECT_EQ(m.Font(kFontRegular, 20), nullptr);
    }
    // The é takes two bytes in UTF-8, so the string has 6 bytes but 5 code points: 0.55 * 20 * 5 =
    // 55, where counting bytes would give 66.
    EXPECT_FLOAT_EQ(estimate.Width(kFontBold, 20, "héllo"),
                    0.55f * 20 * 5);  // code points, not bytes
    EXPECT_EQ(log.Count(LogLevel::Warning, "Font not found: DejaVuSans-Bold"), 1);
    // This text is also the start of the bold message, so a count of 1 relies on Count matching
    // whole messages, not parts of them.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Font not found: DejaVuSans"), 1);
}

}  // namespace
