#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/enum_names.h"

// One enhancer (label "enhancer"). Read-only once loaded.
// `desc` is the sort key and the enhancer's identity in the collection.
struct EnhancerData {
    // Numbers are stored in records and in the save store: append only.
    enum class EnhancerItem {
        FireflyCharm = 0,
        ThornedRose,
        LuckyTrinket,
        TatteredBlueprint,
        ArcSpark,
        MarkofFocus,
        RuneofDefense,
        StoneHand,
        MinorArcMirror,
        CopperGears,
        IronheartToken,
        FlickeringLantern,
        SpiritConduit,
        WarPaint,
        StarChart,
        EldritchEye,
        GlassQuill,
        ShardofGrowth,
        MaskoftheReaper,
        ArcReactor,
        DragonsScale,
        CrownofEchoes,
        PhoenixFeather,
        OrbofInfinity,
        TwilightGrimoire,  // 24
    };
    enum class EnhancerType { Dice = 0, Skill = 1 };

    std::string name;  // the record's object name

    EnhancerItem enhancerItem = EnhancerItem::FireflyCharm;
    std::string enhancerIcon;  // sprite name
    std::string enhancerName;
    std::string desc;  // text term; the title is desc + "_title"
    int count = 0;     // length of the progress counter; 0 or less shows none
    EnhancerType enhancerType = EnhancerType::Dice;
};

using EnhancerDataPtr = std::shared_ptr<const EnhancerData>;

template <>
struct EnumNames<EnhancerData::EnhancerItem> {
    static std::span<const std::string_view> Get() {
        static constexpr std::array<std::string_view, 25> k{
            "FireflyCharm",    "ThornedRose",   "LuckyTrinket",    "TatteredBlueprint",
            "ArcSpark",        "MarkofFocus",   "RuneofDefense",   "StoneHand",
            "MinorArcMirror",  "CopperGears",   "IronheartToken",  "FlickeringLantern",
            "SpiritConduit",   "WarPaint",      "StarChart",       "EldritchEye",
            "GlassQuill",      "ShardofGrowth", "MaskoftheReaper", "ArcReactor",
            "DragonsScale",    "CrownofEchoes", "PhoenixFeather",  "OrbofInfinity",
            "TwilightGrimoire"};
        return k;
    }
};

template <>
struct EnumNames<EnhancerData::EnhancerType> {
    static std::span<const std::string_view> Get() {
        static constexpr std::array<std::string_view, 2> k{"Dice", "Skill"};
        return k;
    }
};
