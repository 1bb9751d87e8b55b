/*
 * Builds a session of the app without a display and takes it down again, leaving the play itself
 * to Impl. The constructor prepares the save store, the asset folders, the picture loader and the
 * screen size before it creates the Application. Much of this lives in process-wide singletons, so
 * a second Autoplayer alive at the same time would overwrite the first one's settings.
 */
#include "tools/autoplay/autoplayer.h"

#include "engine/paths.h"
#include "engine/render/sprite.h"
#include "engine/sdl/sdl_image_loader.h"
#include "tools/autoplay/autoplayer_impl.h"

namespace autoplay {

Autoplayer::Autoplayer(AutoplayConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {
    Impl& p = *impl_;
    if (p.config.saveDir.empty()) {
        p.dir = MakeTempDir();
        // Only a folder made here is deleted by the destructor; a given saveDir stays.
        p.ownsDir = true;
    } else {
        p.dir = p.config.saveDir;
        std::error_code ec;
        fs::create_directories(p.dir, ec);  // the store logs a folder it cannot use
    }
    p.store = std::make_unique<engine::SaveStore>(p.dir / "save.db");
    BeginHeadlessSession(*p.store, p.audio, p.haptics);
    if (!p.config.dataDir.empty()) {
        engine::AssetCatalogue::Instance().SetRoot(p.config.dataDir);
        engine::Localization::Instance().SetRoot(p.config.dataDir);
    }
    // The pictures as the app loads them: a hovered enhancer's tooltip takes its colour.
    auto& sprites = engine::SpriteLibrary::Instance();
    sprites.SetImageLoader(engine::SdlImageLoader{});
    sprites.SetSearchPath(engine::SpriteDir().string());
    engine::Screen::SetSize(1280, 720);  // the app's own default window
    p.app = std::make_unique<engine::Application>(p.platform);
    // The play clock follows the simulated frames.
    engine::Clock::SetSource([] { return engine::Time::unscaledTime(); });
}

// The app goes first, while the store and the session still exist, and the store is released
// before the folder that holds its file is removed.
Autoplayer::~Autoplayer() {
    Impl& p = *impl_;
    p.app->Shutdown();
    p.app.reset();
    engine::SpriteLibrary::Instance().SetImageLoader({});
    engine::SpriteLibrary::Instance().SetSearchPath({});
    EndHeadlessSession();
    p.store.reset();
    if (p.ownsDir) {
        std::error_code ec;
        fs::remove_all(p.dir, ec);
    }
}

BattleResult Autoplayer::PlayBattle() {
    return impl_->PlayBattle();
}
// The result refers into impl_, so it is valid only while this object lives.
const RunTotals& Autoplayer::runTotals() const {
    return impl_->runTotals;
}
const Totals& Autoplayer::totals() const {
    return impl_->totals;
}
const std::vector<std::string>& Autoplayer::faults() const {
    return impl_->faults;
}
const std::map<std::string, int>& Autoplayer::warnings() const {
    return impl_->warnings;
}
std::filesystem::path Autoplayer::storePath() const {
    return impl_->dir / "save.db";
}

}  // namespace autoplay
