/*
 * Builds the rewards screen under the given UI root and wires its widgets into a RewardsManager,
 * which it returns so that the caller can reach the canvas. Two groups share the canvas: three
 * cards to choose from, with reroll and skip buttons, and a row of extras that are collected one
 * at a time. The code only lays out and connects: clicks on skip and on the extras go to the
 * manager through checked references, while the reroll button is handed over without a listener.
 * Texts created empty here, such as the notice and the coin amount, are reached through the
 * manager's fields.
 */
#include "scenes/rewards_screen.h"

#include <functional>
#include <string>

#include "core/economy_rules.h"
#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/ui/horizontal_layout_group.h"
#include "run/coins_needed.h"
#include "run/ui_card.h"
#include "scenes/card_art.h"
#include "scenes/card_view_template.h"
#include "scenes/ui_builder.h"
#include "ui/rotate_move_scale.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
using namespace ui_builder;

namespace {

constexpr float kCardGap = 70;
// Four extras and three gaps of 36 take 4 * 285 + 108 = 1248 of the row's 1300 units. Above 298 a
// full row no longer fits.
constexpr float kExtraWidth = 285;
constexpr float kExtraHeight = 250;

// The reroll button: its caption, and the price tag with a coin beside it.
engine::Button& AddRerollButton(engine::Transform& parent) {
    auto& button = MakeButton(parent, "RerollButton",
                              At({0.5f, 0}, {-240, 120}, {420, style::kButtonHeight}), "");
    auto& b = button.transform();
    // Relies on MakeButton creating the caption as the button's first child; the price tag is
    // added after it.
    auto& caption = *b.GetChild(0)->gameObject().GetComponent<engine::Text>();
    caption.SetText(Term("btn_rewards_reroll"));
    // Pulls the caption's right edge in by 150, exactly the strip the price tag needs: 140 wide
    // and centred 80 from the button's edge, it reaches from 10 to 150.
    engine::RectTransform::Of(caption.gameObject()).SetOffsetMax({-150, 0});
    auto& tag = MakeRect(b, "Price", At({1, 0.5f}, {-80, 0}, {140, 70}));
    MakeImage(tag.transform(), "Coin", At({0, 0.5f}, {28, 0}, {50, 50}), "icon_coin")
        .raycastTarget = false;
    auto& price =
        MakeText(tag.transform(), "Text", At({1, 0.5f}, {-40, 0}, {80, 60}), "", style::kTextBody,
                 style::kTextDark, engine::TextAnchor::MiddleCenter, true);
    auto& coins = tag.AddComponent<CoinsNeeded>();
    coins.coinText = &price;
    coins.coinsNeeded = kEconomy.rerollPrice;
    return button;
}

// One extra: a button with its icon and a caption under it; once taken it
// goes, and the others close up.
GameObject& AddExtra(engine::Transform& row, const std::string& name, const char* icon,
                     const std::string& caption, engine::Text** captionOut,
                     std::function<void()> grant) {
    auto& button = MakeButton(row, name, At({0.5f, 0.5f}, {0, 0}, {kExtraWidth, kExtraHeight}), "");
    auto& back = *button.gameObject().GetComponent<engine::UiImage>();
    back.SetSprite("panel");
    back.color = {1, 1, 1, 1};
    auto& b = button.transform();
    MakeImage(b, "Icon", At({0.5f, 1}, {0, -85}, {110, 110}), icon).raycastTarget = false;
    // Still child 0 although the icon already exists, because the icon was appended behind the
    // caption.
    auto& label = *b.GetChild(0)->gameObject().GetComponent<engine::Text>();
    label.SetText(caption);
    label.color = style::kText;
    auto& labelRect = engine::RectTransform::Of(label.gameObject());
    // Both anchors must meet in one point for sizeDelta to be the label's plain size; with
    // stretched anchors it would be added to the button's size.
    labelRect.anchorMin = labelRect.anchorMax = {0.5f, 0};
    labelRect.sizeDelta = {kExtraWidth - 24, 60};
    labelRect.SetAnchoredPosition({0, 55});
    // Null is allowed, for extras whose caption is final when they are built.
    if (captionOut) *captionOut = &label;
    engine::Ref<GameObject> self(button.gameObject());
    button.onClick.AddListener([self, grant] {
        // Once the extra is hidden, a further click grants nothing. It is hidden before grant
        // runs, so OnRewardCollected, called at the end of each grant, finds this extra already
        // inactive.
        if (!self || !self->activeInHierarchy()) return;
        self->SetActive(false);
        grant();
    });
    return button.gameObject();
}

}  // namespace

RewardsManager& AddRewardsScreen(engine::Transform& uiRoot, GameObject& cardTarget) {
    // The manager sits on an object of its own, not under the canvas, so hiding the canvas does
    // not deactivate it.
    auto& rewards = GameObject::Create("RewardsManager").AddComponent<RewardsManager>();
    engine::Ref<RewardsManager> manager(rewards);

    auto& root = MakeRect(uiRoot, "RewardsCanvas", Fill());
    rewards.rewardsCanvas = &root;
    MakeBackdrop(root.transform(), "Dim", 0.88f);
    auto& r = root.transform();
    MakeText(r, "Title", At({0.5f, 1}, {0, -120}, {1100, 100}), Term("map_rewards_title"),
             style::kTextTitle, style::kAccent, engine::TextAnchor::MiddleCenter, true);

    auto& prompt = MakeText(r, "ChooseRewardText", At({0.5f, 1}, {0, -215}, {1300, 60}),
                            Term("rewards_choose_card"), style::kTextBody, style::kText,
                            engine::TextAnchor::MiddleCenter);
    rewards.chooseRewardText = &prompt.gameObject();
    // Takes the same spot as the prompt above, so the two overlap if both are active; it starts
    // hidden.
    auto& notice = MakeText(r, "NoticeText", At({0.5f, 1}, {0, -215}, {1300, 60}), "",
                            style::kTextBody, style::kBurn, engine::TextAnchor::MiddleCenter, true);
    notice.gameObject().SetActive(false);
    rewards.noticeText = &notice;

    // The three cards, side by side.
    const float w = card_view_template::kRewardCardWidth;
    // Height follows from the art's proportions, so a new card width keeps the picture
    // undistorted.
    const float h = w * card_art::kArtHeight / card_art::kArtWidth;
    auto& cards = MakeRect(r, "CardsRewards", At({0.5f, 0.5f}, {0, 0}, {3 * w + 2 * kCardGap, h}));
    rewards.cardsRewards = &cards;
    // Pointers to the manager's three fields, so that the loop can fill them by index.
    engine::Ref<UICard>* views[] = {&rewards.uiCard1, &rewards.uiCard2, &rewards.uiCard3};
    for (int i = 0; i < 3; ++i) {
        // Offsets are counted from the middle card. With w = 300 the centres lie at -370, 0 and
        // 370, and the outer edges at 520 either way match the parent's width of 1040.
        auto& holder = MakeRect(cards.transform(), "Card" + std::to_string(i + 1),
                                At({0.5f, 0.5f}, {(i - 1) * (w + kCardGap), 0}, {w, h}));
        auto* card = engine::Instantiate<UICard>(card_view_template::CardViewTemplate(w),
                                                 &holder.transform());
        card->isReward = true;
        card->ResetToZero();
        auto& flight = card->gameObject().AddComponent<RotateMoveScale>();
        // The caller chooses where a card flies to; the map scene passes its inventory button.
        flight.target = &cardTarget;
        flight.duration = 0.9f;
        flight.arcHeight = 220;  // screen pixels: the card rises before it drops in
        flight.rotationSpeed = 360;
        *views[i] = card;
    }

    auto& reroll = AddRerollButton(r);
    rewards.rerollButton = &reroll.gameObject();
    rewards.rerollRewardsBtn = &reroll;
    auto& skip =
        MakeButton(r, "SkipButton", At({0.5f, 0}, {240, 120}, {420, style::kButtonHeight}),
                   Term("btn_rewards_skip"), [manager] {
                       if (manager) manager->SkipButton();
                   });
    rewards.skipButton = &skip.gameObject();
    // Where the reroll was, clear of where the cards' Skip was.
    rewards.skipExtrasPosition = {-240, 120};

    // The extras, in a row that closes up as they are taken.
    auto& extras = MakeRect(r, "OtherRewards", At({0.5f, 0.5f}, {0, 30}, {1300, 420}));
    rewards.otherRewardsObj = &extras;
    MakeText(extras.transform(), "Prompt", At({0.5f, 1}, {0, -30}, {1200, 60}),
             Term("rewards_collect"), style::kTextBody, style::kText,
             engine::TextAnchor::MiddleCenter);
    auto& row =
        MakeRect(extras.transform(), "Row", At({0.5f, 0.5f}, {0, -30}, {1300, kExtraHeight}));
    // The layout places the extras but leaves their size alone, so each keeps the size AddExtra
    // gave it. Centring closes the gaps evenly: with one of four taken, the remaining three span 3
    // * 285 + 2 * 36 = 927 around the middle.
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 36;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    rewards.extrasLayout = &layout;
    auto& rowT = row.transform();
    engine::Text* coinText = nullptr;
    // The caption stays empty here and is handed to the manager as otherCoinText. AddExtra sets
    // coinText before it returns, so the pointer is valid below.
    rewards.otherCoin = &AddExtra(rowT, "OtherCoin", "icon_coin", "", &coinText, [manager] {
        if (!manager) return;
        manager->CollectCoins();
        manager->OnRewardCollected();
    });
    rewards.otherCoinText = coinText;
    // Has to follow AddExtra, which gives every caption the normal text colour.
    coinText->color = style::kGold;
    // The amount in the caption is read from the economy table once, when the screen is built.
    rewards.otherHealth = &AddExtra(rowT, "OtherHealth", "icon_health",
                                    LocalizationHelper::GetLocalizedText(
                                        "reward_health", LocalizedValue(kEconomy.bossRewardHealth)),
                                    nullptr, [manager] {
                                        if (!manager) return;
                                        manager->AddHealth();
                                        manager->OnRewardCollected();
                                    });
    rewards.otherKey =
        &AddExtra(rowT, "OtherKey", "icon_key", Term("reward_key"), nullptr, [manager] {
            if (!manager) return;
            manager->SelectUnlockKey();
            manager->OnRewardCollected();
        });
    rewards.otherSmith =
        &AddExtra(rowT, "OtherSmith", "icon_smith", Term("reward_smith"), nullptr, [manager] {
            if (!manager) return;
            manager->SelectSmith();
            manager->OnRewardCollected();
        });
    return rewards;
}

}  // namespace scenes
