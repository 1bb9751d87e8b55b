// Pictures of the shop for the docs, written only when DICESQUAD_SCREENSHOT_DIR
// names a folder; every run still checks that the shop comes up as pictured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/sdl/screenshot.h"
#include "run/coins_needed.h"
#include "run/enhancer.h"
#include "run/shop_manager.h"
#include "run/ui_card.h"
#include "screens/screen_fixture.h"

namespace {

// Runs one parameterised test per picture: it sets window size and language, opens the shop,
// checks that the shop is open with its five cards and third enhancer active, and only then asks
// for the picture. Each card must also have a CoinsNeeded to be found. The file name in a Shot
// doubles as the test's name.
struct Shot {
    const char* file;
    int w, h;
    const char* language;
};

class ShopScreenshots : public ScreenFixture, public testing::WithParamInterface<Shot> {};

TEST_P(ShopScreenshots, ComeUpAsPictured) {
    const Shot& shot = GetParam();
    Prepare(shot.w, shot.h, shot.language);
    OpenShop();
    ASSERT_NE(ShopManager::Instance, nullptr);
    auto& shop = *ShopManager::Instance;
    ASSERT_TRUE(shop.IsOpen());
    for (UICard* card : {shop.commonCard1UI.Get(), shop.commonCard2UI.Get(),
                         shop.commonCard3UI.Get(), shop.rareCardUI.Get(), shop.epicCardUI.Get()}) {
        // Stops at a null card, as the checks after it dereference the pointer.
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->gameObject().activeInHierarchy());
        EXPECT_NE(CoinsNeeded::Of(card->gameObject()), nullptr);
    }
    EXPECT_TRUE(shop.enhancer3->gameObject().activeInHierarchy());
    ShotForDocs(shot.file);
}

INSTANTIATE_TEST_SUITE_P(Docs, ShopScreenshots,
                         testing::Values(Shot{"shop.png", 1280, 720, "en"},
                                         Shot{"shop_4x3.png", 1024, 768, "en"},
                                         Shot{"shop_de.png", 1280, 720, "de"}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             // GoogleTest names may not hold a dot, so the extension is cut:
                             // "shop_4x3.png" gives "shop_4x3".
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
