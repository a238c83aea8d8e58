/*
 * Builds a hero from its record: the constructor splits the packed texts into skill slots,
 * attribute bars, nicknames and artifact requirements, and stores the file paths as attributes.
 * The skill slots and the plain record getters read the record itself, which is why it has to stay
 * alive. Name and skin texts are forwarded to the default skin, which is set after construction;
 * until then the hero answers its own name and empty skin texts.
 */
#include "Products/HeroProduct.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "DataResLoader/GameDataRecords.h"
#include "Products/SkinProduct.h"

HeroProduct::HeroProduct(const HeroRelatedInfo& record)
    : IProduct(record.id, record.date, record.orderNo, record.name, record.ChnName), record_(&record)
{
    // Only the first group of the skills map is used; further groups are ignored.
    if (!record.skills.empty()) {
        for (const auto& file : record.skills.begin()->second) {
            const HeroSkillFileInfo& skill = file.second;
            const int id = std::atoi(skill.id.c_str());
            // Ids 1 to 4 map to slots 0 to 3. Skipping the rest keeps the index inside the array,
            // and a repeated id overwrites the earlier slot.
            if (id < 1 || id > 4)
                continue;
            skills_[id - 1] = SkillSlot{skill.path.c_str(), skill.desc.c_str(), skill.name.c_str()};
        }
    }
    setKindNumber(std::atoi(record.heroType.c_str()));
    if (!record.artifact.empty())
        parseRequirements(record.artifact);
    // The text sizes are summed before anything is stored, so that the attribute block is
    // allocated once instead of growing with each file.
    std::size_t bytes = 0;
    for (const auto& file : record.files)
        bytes += file.second.key.size() + file.second.path.size();
    reserveAttributes(record.files.size(), bytes);
    for (const auto& file : record.files)
        setAttribute(file.second.key, file.second.path);

    // Each bar is atoi of its piece: the piece ends at its bar, or at the text's terminator.
    const std::string_view attri = record.attri;
    std::size_t start = 0;
    // "5|7||9" gives 5, 7, 0, 9. With "5|7" the second piece moves start to 4, past the size of 3,
    // so the loop ends and the last two bars keep their 0.
    for (int i = 0; i < 4 && start <= attri.size(); ++i) {
        std::size_t end = attri.find('|', start);
        if (end == std::string_view::npos)
            end = attri.size();
        attributeBars_[i] = textNumber(attri.substr(start, end - start));
        start = end + 1;
    }
    if (!record.nickname.empty()) {
        const std::wstring_view nickname = record.nickname;
        // One piece more than there are bars; empty pieces are kept, so "a||b" gives three
        // nicknames, the middle one empty.
        nicknames_.reserve(static_cast<std::size_t>(std::count(nickname.begin(), nickname.end(), L'|')) + 1);
        std::size_t from = 0;
        for (;;) {
            const std::size_t bar = nickname.find(L'|', from);
            nicknames_.emplace_back(nickname.substr(from, bar == std::wstring_view::npos ? std::wstring_view::npos : bar - from));
            if (bar == std::wstring_view::npos)
                break;
            from = bar + 1;
        }
    }
}

void HeroProduct::reset()
{
    IProduct::reset();
    // The base reset leaves the privilege bit alone, so it is cleared here; the owned and granted
    // bits stay as they were.
    setPrivilege(false);
}

const wchar_t* HeroProduct::displayName() const
{
    return defaultSkin_ ? defaultSkin_->displayName() : IProduct::displayName();
}

const wchar_t* HeroProduct::ownDisplayName() const
{
    return IProduct::displayName();
}

std::string HeroProduct::getSymbol() const
{
    return attributeText("Symbol");
}

std::string HeroProduct::getProficiencyIcon(int level, bool small) const
{
    std::string path = attributeText("Proficiency");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    // Two levels share one badge: 1 and 2 give 1, 3 and 4 give 2; level 0 is treated as level 1.
    const int n = ((level == 0 ? 1 : level) + 1) / 2;
    const std::string tag = (small ? "_S_" : "_L_") + std::to_string(n);
    // The extension is replaced before the tag goes in, because the insertion moves it away from
    // dot. Level 3, small, turns "a/b.jpg" into "a/b_S_2.png".
    if (small)
        path.replace(dot + 1, 3, "png"); // clamps at the end of a short extension
    path.insert(dot, tag);
    return path;
}

std::string HeroProduct::getSkinText1() const
{
    return defaultSkin_ ? defaultSkin_->getText1() : std::string();
}

std::string HeroProduct::getSkinText2() const
{
    return defaultSkin_ ? defaultSkin_->getText2() : std::string();
}

std::string HeroProduct::getSkinText3() const
{
    return defaultSkin_ ? defaultSkin_->getText3() : std::string();
}

std::string HeroProduct::getSkinText4() const
{
    return defaultSkin_ ? defaultSkin_->getText4() : std::string();
}

std::string HeroProduct::getRecordField() const
{
    return record_->official;
}

std::wstring HeroProduct::getRecordWideText1() const
{
    return record_->desc;
}

std::wstring HeroProduct::getRecordWideText2() const
{
    return record_->desc1;
}

std::string HeroProduct::getSpellName() const
{
    return record_->spellName;
}

std::string HeroProduct::getClient() const
{
    return record_->client;
}

int HeroProduct::getRecordNumber() const
{
    return std::atoi(record_->religion.c_str());
}
