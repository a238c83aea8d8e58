/*
 * Turns an item definition into quoted, comma-separated stat text by walking a fixed table whose
 * order is the output order. BuildItemEffectText first adds qualifying modifiers to get an
 * effective definition, then gives Builder both that and the base one. Builder picks a handler for
 * each row, reads the per-level values, formats them and appends a message followed by a comma;
 * the last comma finally becomes the closing quote. Message parameters sit in one process-wide
 * map, so two runs must not overlap.
 */
#include "ItemEffectText.h"

#include "EntityAccess.h"
#include "GameMessages.h"

#include <algorithm>

namespace
{
enum class Round
{
    None,
    Down,
    HalfUp
};

// How valued() scales, rounds and signs a stat, and which definition it reads. The opts go
// unchanged to FormatFloatText as its last four arguments.
struct Kind
{
    double scale;
    Round round;
    uint32_t opts[4];
    bool sign;
    // True takes the first printed value from the base definition, so what modifiers add at level
    // 0 does not show in it.
    bool levelZeroFromBase;
    // Picks the definition whose later levels are compared with level 0 to choose between a list
    // and a single value. The list takes those levels from the effective definition either way.
    bool testFromBase;
    // Lets a stat that is zero on the base but not on the effective definition go into the unique
    // attribute map. It matters only with levelZeroFromBase, since otherwise both reads give the
    // same zero.
    bool unique;
};

const Kind kA{1, Round::Down, {0, 0, 0, 0}, true, true, false, true};
const Kind kB{1, Round::Down, {0, 0, 0, 0}, true, false, false, false};
const Kind kC{1, Round::Down, {0, 0, 0, 0}, true, true, true, true};
const Kind kD{100, Round::HalfUp, {0, 0, 0, 0}, true, true, true, true};
const Kind kE{100, Round::None, {0, 0, 0, 2}, true, true, true, true};
const Kind kF{1, Round::None, {0, 0, 0, 2}, true, true, true, true};
const Kind kG{100, Round::None, {0, 0, 0, 2}, false, true, false, false};
const Kind kH{100, Round::HalfUp, {0, 0, 0, 0}, false, true, false, false};
const Kind kI{1, Round::HalfUp, {0, 0, 0, 0}, false, true, false, false};

// Chooses the handler in Builder::run. None and PerCharge dereference the row's kind, so their
// rows need a non-null one.
enum class Special
{
    None,
    PerCharge,
    Deflection,
    Evasion,
    Critical,
    Stealth,
    Immunity,
    Flag,
    DispelFlag,
    Effect
};

struct StatRow
{
    const wchar_t* key;
    const Kind* kind;
    Special special;
    const char* value; // engine stat, flag or whole-number name
};

// Moving a row moves its line in the item text. The Stealth and Immunity handlers use their own
// key literals, so changing the key in those rows has no effect.
const StatRow kStats[] = {
    {L"str_bonus", &kA, Special::None, "Strength"},
    {L"str_bonus_per_charge", &kB, Special::PerCharge, "Strength"},
    {L"agi_bonus", &kA, Special::None, "Agility"},
    {L"agi_bonus_per_charge", &kB, Special::PerCharge, "Agility"},
    {L"int_bonus", &kA, Special::None, "Intelligence"},
    {L"int_bonus_per_charge", &kB, Special::PerCharge, "Intelligence"},
    {L"max_health_bonus", &kC, Special::None, "MaxHealth"},
    {L"max_health_mult_bonus", &kD, Special::None, "MaxHealthMultiplier"},
    {L"max_mana_bonus", &kC, Special::None, "MaxMana"},
    {L"max_mana_mult_bonus", &kD, Special::None, "MaxManaMultiplier"},
    {L"base_damage_mult_bonus", &kD, Special::None, "BaseDamageMultiplier"},
    {L"damage_bonus", &kC, Special::None, "Damage"},
    {L"damage_bonus_per_charge", &kC, Special::None, "DamagePerCharge"},
    {L"damage_mult_bonus", &kD, Special::None, "TotalDamageMultiplier"},
    {L"move_speed_bonus", &kC, Special::None, "MoveSpeed"},
    {L"move_speed_mult_bonus", &kE, Special::None, "MoveSpeedMultiplier"},
    {L"move_speed_mult_bonus_per_charge", &kE, Special::None, "MoveSpeedMultiplierPerCharge"},
    {L"slow_resistance_bonus", &kD, Special::None, "SlowResistance"},
    {L"move_speed_slow_bonus", &kG, Special::None, "MoveSpeedSlow"},
    {L"move_speed_slow_bonus_per_charge", &kG, Special::None, "MoveSpeedSlowPerCharge"},
    {L"attack_speed_bonus", &kD, Special::None, "AttackSpeed"},
    {L"attack_speed_bonus_per_charge", &kD, Special::None, "AttackSpeedPerCharge"},
    {L"attack_speed_mult_bonus", &kD, Special::None, "AttackSpeedMultiplier"},
    {L"attack_speed_slow_bonus", &kH, Special::None, "AttackSpeedSlow"},
    {L"cast_speed_bonus", &kD, Special::None, "CastSpeed"},
    {L"cooldown_speed_bonus", &kD, Special::None, "CooldownSpeed"},
    {L"reduced_cooldowns_bonus", &kH, Special::None, "ReducedCooldowns"},
    {L"increased_cooldowns_bonus", &kH, Special::None, "IncreasedCooldowns"},
    {L"armor_bonus", &kF, Special::None, "Armor"},
    {L"armor_bonus_per_charge", &kF, Special::None, "ArmorPerCharge"},
    {L"magic_armor_bonus", &kF, Special::None, "MagicArmor"},
    {L"magic_armor_bonus_per_charge", &kF, Special::None, "MagicArmorPerCharge"},
    {L"health_regen_percent_bonus", &kE, Special::None, "HealthRegenPercent"},
    {L"health_regen_bonus", &kF, Special::None, "HealthRegen"},
    {L"health_regen_mult_bonus", &kD, Special::None, "HealthRegenMultiplier"},
    {L"mana_regen_percent_bonus", &kE, Special::None, "ManaRegenPercent"},
    {L"mana_regen_bonus", &kF, Special::None, "ManaRegen"},
    {L"mana_regen_mult_bonus", &kD, Special::None, "ManaRegenMultiplier"},
    {L"deflection_bonus", nullptr, Special::Deflection, nullptr},
    {nullptr, nullptr, Special::Evasion, nullptr},
    {L"miss_chance_bonus", &kH, Special::None, "MissChance"},
    {L"lifesteal_bonus", &kD, Special::None, "LifeSteal"},
    {L"critical_bonus", nullptr, Special::Critical, nullptr},
    {L"incoming_damage_mult_bonus", &kD, Special::None, "IncomingDamageMultiplier"},
    {L"debuff_duration_mult_bonus", &kD, Special::None, "DebuffDurationMultiplier"},
    {L"stunned_duration_mult_bonus", &kD, Special::None, "StunnedDurationMultiplier"},
    {L"heal_mult_bonus", &kD, Special::None, "HealMultiplier"},
    {L"stunned_bonus", nullptr, Special::Flag, "Stunned"},
    {L"stunned_immunity_bonus", nullptr, Special::Flag, "StunnedImmunity"},
    {L"silenced_bonus", nullptr, Special::Flag, "Silenced"},
    {L"silenced_immunity_bonus", nullptr, Special::Flag, "SilencedImmunity"},
    {L"perplexed_bonus", nullptr, Special::Flag, "Perplexed"},
    {L"perplexed_immunity_bonus", nullptr, Special::Flag, "PerplexedImmunity"},
    {L"disarmed_bonus", nullptr, Special::Flag, "Disarmed"},
    {L"disarmed_immunity_bonus", nullptr, Special::Flag, "DisarmedImmunity"},
    {L"immobilized_bonus", nullptr, Special::Flag, "Immobilized"},
    {L"immobilized_immunity_bonus", nullptr, Special::Flag, "ImmobilizedImmunity"},
    {L"immobilized_bonus", nullptr, Special::Flag, "Immobilized2"},
    {L"restrained_bonus", nullptr, Special::Flag, "Restrained"},
    {L"restrained_immunity_bonus", nullptr, Special::Flag, "RestrainedImmunity"},
    {L"sighted_bonus", nullptr, Special::Flag, "Sighted"},
    {L"revealed_bonus", nullptr, Special::Flag, "Revealed"},
    {L"reveal_bonus", &kI, Special::None, "RevealRange"},
    {L"stealth_bonus", nullptr, Special::Stealth, nullptr},
    {L"unitwalking_bonus", nullptr, Special::Flag, "UnitWalking"},
    {L"treewalking_bonus", nullptr, Special::Flag, "TreeWalking"},
    {L"cliffwalking_bonus", nullptr, Special::Flag, "CliffWalking"},
    {L"buildingwalking_bonus", nullptr, Special::Flag, "BuildingWalking"},
    {L"immunity_bonus", nullptr, Special::Immunity, nullptr},
    {L"invulnerable_bonus", nullptr, Special::Flag, "Invulnerable"},
    {L"dispel_on_damage_bonus", nullptr, Special::DispelFlag, "DispelOnDamage"},
    {L"dispel_on_action_bonus", nullptr, Special::DispelFlag, "DispelOnAction"},
    {L"truestrike_bonus", nullptr, Special::Flag, "TrueStrike"},
    {L"health_regen_reduction_bonus", &kH, Special::None, "HealthRegenReduction"},
    {L"mana_regen_reduction_bonus", &kH, Special::None, "ManaRegenReduction"},
    {nullptr, nullptr, Special::Effect, nullptr},
};

float rounded(float x, Round round)
{
    switch (round)
    {
    case Round::Down: return FloorSingle(x);
    case Round::HalfUp: return RoundToNearest(x);
    case Round::None: break;
    }
    return x;
}

float scaled(float x, double scale) { return static_cast<float>(static_cast<double>(x) * scale); }

// Scaling must come before rounding: with scale 100 and HalfUp a stored 0.126 becomes 12.6 and
// then 13, while rounding first would give 0.
tstring numberForm(float x, double scale, Round round, const uint32_t (&o)[4])
{
    return FormatFloatText(rounded(scaled(x, scale), round), o[0], o[1], o[2], o[3]);
}

// One stat's per-level values as the writer sees them.
struct Values
{
    float levelZero = 0;
    bool varying = false;
};

// Level 0 is read even when levelCount is 0. The comparison is exact and on unscaled values, so
// levels that print alike after rounding still count as varying.
template <class Get>
Values readValues(Get get, uint32_t levelCount)
{
    Values v;
    v.levelZero = get(0);
    for (uint32_t i = 1; i < levelCount; ++i)
        if (get(i) != v.levelZero)
            v.varying = true;
    return v;
}

// Keeps references to the definitions, the map and the text, so all of them must outlive it.
class Builder
{
public:
    Builder(const IEntityDefinition& base, const IEntityDefinition& eff, uint32_t levels, UniqueAttributeMap& uniq,
            tstring& text)
        : m_base(base), m_eff(eff), m_levels(levels), m_uniq(uniq), m_text(text)
    {
    }

    void run()
    {
        for (const StatRow& row : kStats)
        {
            // The map outlives each row: without this, a value1 left by one stat would be handed
            // to the next stat's message.
            params().clear();
            switch (row.special)
            {
            case Special::None: valued(row.key, *row.kind, row.value, false, row.value); break;
            case Special::PerCharge: valued(row.key, *row.kind, row.value, true, nullptr); break;
            case Special::Deflection:
                twoValues(row.key, "DeflectionChance", "Deflection", Round::Down, {0, 0, 0, 0});
                break;
            case Special::Critical:
                twoValues(row.key, "CriticalChance", "CriticalMultiplier", Round::None, {0, 0, 1, 2});
                break;
            case Special::Evasion: evasion(); break;
            case Special::Stealth: stealth(); break;
            case Special::Immunity: immunity(); break;
            case Special::Flag: flag(row.key, row.value); break;
            case Special::DispelFlag:
                if (BaseTypeDigit(m_eff.GetBaseType(), 2) == 10)
                    flag(row.key, row.value);
                break;
            case Special::Effect: effect(); break;
            }
        }
    }

private:
    static tsmapts& params()
    {
        static tsmapts map; // one map for the process, emptied before every stat
        return map;
    }

    // Any new handler must end its text with a comma as well, because BuildItemEffectText
    // overwrites the last character with the closing quote.
    void line(const wchar_t* key, const tsmapts& p)
    {
        m_text += FormatGameMessage(key, p);
        m_text += L',';
    }

    // The "/" list: level 0, then the effective definition's levels 1 to count - 1.
    template <class Form, class GetEff>
    tstring list(float levelZero, Form form, GetEff getEff, bool signPlus)
    {
        // Only the first value carries the plus, and zero gets one too: 0, 5, 10 gives +0/5/10.
        tstring out = (signPlus && levelZero >= 0) ? L"+" : L"";
        out += form(levelZero);
        for (uint32_t i = 1; i < m_levels; ++i)
            out += L"/" + form(getEff(i));
        return out;
    }

    // Writes a list if a tested level differs from level 0, else a single value if level 0 is
    // non-zero, else at most a unique-map entry. With kA, a base of 3 and effective levels 3, 5, 7
    // give +3/5/7. With kC the test reads the base, so a base of 3 at every level gives just +3.
    void valued(const wchar_t* key, const Kind& kind, const char* stat, bool perCharge, const char* attrKey)
    {
        auto getter = [stat, perCharge](const IEntityDefinition& def) {
            const IEntityDefinition* d = &def;
            return [d, stat, perCharge](uint32_t level) {
                return PerLevelValue(perCharge ? d->GetStatPerCharge(stat) : d->GetStat(stat), level);
            };
        };
        const auto getZero = getter(kind.levelZeroFromBase ? m_base : m_eff);
        const auto getTest = getter(kind.testFromBase ? m_base : m_eff);
        const auto getEff = getter(m_eff);
        const float levelZero = getZero(0);
        bool varying = false;
        for (uint32_t i = 1; i < m_levels; ++i)
            if (getTest(i) != levelZero)
                varying = true;
        auto form = [&kind](float x) { return numberForm(x, kind.scale, kind.round, kind.opts); };
        const wchar_t* name = perCharge ? L"value_per_charge" : L"value";
        if (varying)
        {
            params()[name] = list(levelZero, form, getEff, kind.sign);
            line(key, params());
        }
        else if (levelZero != 0)
        {
            params()[name] = ((kind.sign && levelZero > 0) ? L"+" : L"") + form(levelZero);
            line(key, params());
        }
        else if (kind.unique && attrKey != nullptr)
        {
            // The base has none of the stat here, so a non-zero effective value is recorded apart
            // from the text, without a sign: a Strength of 6 is stored under that name as 6.
            const float effZero = getEff(0);
            if (effZero != 0)
                m_uniq[attrKey] = numberForm(effZero, kind.scale, kind.round, {0, 0, 0, 0});
        }
    }

    // Puts a chance, scaled by 100, and a second figure into one message, both from the effective
    // definition. If neither varies, a zero chance drops the line whatever the second figure is.
    // If either varies, the line is written and each side becomes a list or a single value on its
    // own: chances 0.1, 0.2 with a constant 30 give 10/20 and 30.
    void twoValues(const wchar_t* key, const char* first, const char* second, Round secondRound,
                   const uint32_t (&secondOpts)[4])
    {
        const IEntityDefinition& eff = m_eff;
        auto getA = [&eff, first](uint32_t l) { return PerLevelValue(eff.GetStat(first), l); };
        auto getB = [&eff, second](uint32_t l) { return PerLevelValue(eff.GetStat(second), l); };
        const Values a = readValues(getA, m_levels);
        const Values b = readValues(getB, m_levels);
        auto formA = [](float x) { return numberForm(x, 100, Round::HalfUp, {0, 0, 0, 0}); };
        // secondOpts refers to the caller's braced temporary array, which lives only until the
        // call is over, so formB must not be kept longer.
        auto formB = [secondRound, &secondOpts](float x) { return numberForm(x, 1, secondRound, secondOpts); };
        if (!a.varying && !b.varying)
        {
            if (a.levelZero == 0)
                return;
            params()[L"value1"] = formA(a.levelZero);
            params()[L"value2"] = formB(b.levelZero);
        }
        else
        {
            params()[L"value1"] = a.varying ? list(a.levelZero, formA, getA, false) : formA(a.levelZero);
            params()[L"value2"] = b.varying ? list(b.levelZero, formB, getB, false) : formB(b.levelZero);
        }
        line(key, params());
    }

    // If ranged and melee agree at every level, one line read from the ranged stat stands for
    // both; a single differing level splits them into two lines. Level 0 is compared even when the
    // level count is 0.
    void evasion()
    {
        bool differ = false;
        for (uint32_t i = 0; i < std::max(m_levels, 1u); ++i)
            if (PerLevelValue(m_eff.GetStat("EvasionRanged"), i) != PerLevelValue(m_eff.GetStat("EvasionMelee"), i))
                differ = true;
        if (differ)
        {
            valued(L"ranged_evasion_bonus", kH, "EvasionRanged", false, nullptr);
            // The ranged line may have filled the map, and run() clears it only between rows.
            params().clear();
            valued(L"melee_evasion_bonus", kH, "EvasionMelee", false, nullptr);
        }
        else
            valued(L"evasion_bonus", kH, "EvasionRanged", false, nullptr);
    }

    // The type at level 0 only decides whether there is a line. The number shown is the amount
    // times 0.001, so 1500 is formatted as 1.5.
    void stealth()
    {
        if (PerLevelValue(m_eff.GetWhole("StealthType"), 0) == 0)
            return;
        const IEntityDefinition& eff = m_eff;
        auto get = [&eff](uint32_t l) {
            return static_cast<float>(PerLevelValue(eff.GetWhole("StealthAmount"), l));
        };
        auto form = [](float x) { return FormatFloatText(x * 0.001f, 0, 0, 0, 2); };
        const Values v = readValues(get, m_levels);
        params()[L"value"] = v.varying ? list(v.levelZero, form, get, false) : form(v.levelZero);
        line(L"stealth_bonus", params());
    }

    void immunity()
    {
        const uint32_t kinds = PerLevelValue(m_eff.GetWhole("ImmunityType"), 0);
        if (kinds == 0)
            return;
        params()[L"type"] = EffectTypeText(kinds);
        line(L"immunity_bonus", params());
    }

    // Level 0 alone decides, so a flag that is set only from a later level on is not written.
    void flag(const wchar_t* key, const char* name)
    {
        if (PerLevelValue(m_eff.GetFlag(name), 0))
            line(key, SMAPS_EMPTY);
    }

    void effect()
    {
        tstring expanded;
        // Raising the count to at least 1 gives a last level of 0 for a count of 0, where the
        // unsigned subtraction would otherwise wrap around.
        TokenizeEffectText(m_eff.GetEffectDescription(0), 0, std::max(m_levels, 1u) - 1, expanded);
        if (!expanded.empty())
            m_text += expanded + L",";
    }

    const IEntityDefinition& m_base;
    const IEntityDefinition& m_eff;
    uint32_t m_levels;
    UniqueAttributeMap& m_uniq;
    tstring& m_text;
};
} // namespace

// Replaces text but adds to uniqueAttributes and modifierIds: on return the latter also holds the
// ids of the modifiers picked here, unless their combination has no definition.
void BuildItemEffectText(const IEntityDefinition& definition, UniqueAttributeMap& uniqueAttributes,
                         uint32_t levelCount, std::vector<uint32_t>& modifierIds, tstring& text)
{
    uint16_t bits = static_cast<uint16_t>(definition.GetModifierKey() | definition.GetModifierBits(modifierIds));
    const size_t noted = modifierIds.size();
    for (const auto& entry : definition.GetModifiers())
    {
        const SModifierEntry& mod = entry.second;
        const bool qualifies = ((mod.unFlags & 2u) != 0 || !mod.sText.empty()) && (mod.unFlags & 64u) == 0;
        // A modifier sharing a bit with those already chosen is passed over, and each one taken
        // blocks later ones. Starting from bits 1, key 1 is skipped, key 2 is taken and makes the
        // bits 3, and key 6 is skipped because 6 & 3 is 2.
        if (!qualifies || (entry.first & bits) != 0)
            continue;
        bits = static_cast<uint16_t>(bits | entry.first);
        modifierIds.push_back(mod.uiModifierID);
    }
    const IEntityDefinition* effective = definition.GetModifiedDefinition(bits);
    if (effective == nullptr)
    {
        effective = &definition;
        // The ids added above belong to a combination that has no definition, so they are cut off
        // again and the caller's own ids stay.
        modifierIds.resize(noted);
    }

    text = L"\"";
    Builder(definition, *effective, levelCount, uniqueAttributes, text).run();
    // Length 1 means that no line was written. Overwriting the last character would then destroy
    // the opening quote, so the closing one is appended.
    if (text.size() == 1)
        text += L'"';
    else
        text.back() = L'"';
}
