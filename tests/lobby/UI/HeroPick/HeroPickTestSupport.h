#pragma once
// A hero product built from a record of its own, for tests that need no store: roles, mythology,
// title, a symbol and four skills (shipped pictures), and optionally one skin.
#include "DataResLoader/GameDataRecords.h"
#include "UI/Store/HeroProduct.h"
#include "UI/Store/SkinProduct.h"

#include <memory>
#include <string>

namespace heropicktest {

struct TestHero
{
    explicit TestHero(int roles, int religion = 1, const std::wstring& name = L"Hero")
    {
        record.id = "101";
        record.name = "Hero_Test";
        record.heroType = std::to_string(roles);
        record.religion = std::to_string(religion);
        record.official = "Title";
        record.ChnName = name;
        for (int i = 1; i <= 4; ++i) {
            const std::string id = std::to_string(i);
            record.skills["1"][id] = HeroSkillFileInfo{id, "skill/ashwind_" + id + ".png", "skill " + id, "about " + id};
        }
        record.files["Symbol"] = HeroFileEntry{"Symbol", "hero/ashwind/symbol.png"};
        product = std::make_unique<HeroProduct>(record);
    }

    // A skin of this hero (its default skin when `isDefault`), or with `ownHero` false one whose
    // hero is missing. Its card picture is a shipped one.
    SkinProduct* addSkin(const std::wstring& name, bool ownHero = true, bool isDefault = false)
    {
        skinRecord.id = "201";
        skinRecord.name = "Skin_Test";
        skinRecord.order = isDefault ? "0" : "1";
        skinRecord.cn = name;
        skinRecord.files["Skin_Preview_Hover"] = HeroFileEntry{"Skin_Preview_Hover", "skin/ashwind/preview_hover.png"};
        skin = std::make_unique<SkinProduct>(skinRecord);
        if (ownHero)
            skin->setHero(product.get());
        if (isDefault)
            product->setDefaultSkin(skin.get());
        return skin.get();
    }

    HeroRelatedInfo record;
    HeroSkinInfo skinRecord;
    std::unique_ptr<HeroProduct> product;
    std::unique_ptr<SkinProduct> skin;
};

} // namespace heropicktest
