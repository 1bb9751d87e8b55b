#pragma once

// The run's economy in one place: what the shop and the rewards cost and give,
// and what a rest heals. The rules read these values and the screens show them.
struct EconomyRules {
    // The shop: each offer's price, shown on its tag and paid from it.
    int commonCardPrice = 40;  // each of the three common cards
    int rareCardPrice = 70;
    int epicCardPrice = 110;
    int enhancerPrice = 90;  // each of the three enhancers
    int healPrice = 30;      // the squad's heal
    int healAmount = 5;      // health the heal gives each member
    int smithPrice = 45;     // one smith token
    int keyPrice = 60;

    // The coins a run starts with, and at the level that starts rich.
    int startingCoins = 20;
    int richStartCoins = 100;

    // A battle's coin reward: from its kind's lowest amount, one of
    // `coinSpread` amounts up.
    int normalBattleCoins = 25;
    int eliteBattleCoins = 35;
    int bossBattleCoins = 50;
    int coinSpread = 10;
    float reducedCoinsShare = 0.75f;  // of a reward, rounded down, under that run modifier
    int bossRewardHealth = 10;        // health each member gets back after a boss
    int rerollPrice = 15;             // a new draw of the reward cards

    // The campfire: percent of each member's maximum health a rest gives back.
    int restHealPercent = 30;
};

inline constexpr EconomyRules kEconomy{};
