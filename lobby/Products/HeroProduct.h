#pragma once
// A hero of the store (type 1), built from its "hero_related" record.
#include "Products/HeroProfStructure.h"
#include "Products/IProduct.h"

struct HeroRelatedInfo;
class SkinProduct;

class HeroProduct : public IProduct
{
public:
    // Pointers into the record of one skill entry (ids 1 to 4); null where the record has none.
    struct SkillSlot
    {
        const char* icon = nullptr;
        const char* desc = nullptr;
        const char* name = nullptr;
    };

    // The record must outlive the product (game-data records live until exit).
    explicit HeroProduct(const HeroRelatedInfo& record);

    void reset() override;
    int productType() const override { return ProductTypeHero; }
    std::string productCode() const override { return key() + ".Hero"; }
    // Its default skin's name when it has one.
    const wchar_t* displayName() const override;
    const wchar_t* ownDisplayName() const override;

    SkinProduct* defaultSkin() const { return defaultSkin_; }
    void setDefaultSkin(SkinProduct* skin) { defaultSkin_ = skin; }
    HeroProfStructure* getProficiencyInfo() { return &proficiency_; }
    const HeroProfStructure* getProficiencyInfo() const { return &proficiency_; }
    const SkillSlot& skillSlot(int index) const { return skills_[index]; }
    const HeroRelatedInfo* record() const { return record_; }
    int32_t attributeBar(int index) const { return attributeBars_[index]; }
    const std::vector<std::wstring>& nicknames() const { return nicknames_; }

    std::string getSymbol() const;
    // The badge image of a proficiency level, large or small; empty when the hero has no badge
    // path with an extension.
    std::string getProficiencyIcon(int level, bool small) const;
    // The default skin's preview hover, background, flash and stats background paths (empty
    // without a default skin); 1b is a second getter of the preview.
    std::string getSkinText1() const;
    std::string getSkinText1b() const { return getSkinText1(); }
    std::string getSkinText2() const;
    std::string getSkinText3() const;
    std::string getSkinText4() const;
    std::string getRecordField() const;          // "official"
    std::wstring getRecordWideText1() const;     // "desc"
    std::wstring getRecordWideText2() const;     // "desc1"
    std::string getSpellName() const;
    std::string getClient() const;
    int getRecordNumber() const;                 // atoi of "religion"

private:
    SkinProduct* defaultSkin_ = nullptr;
    HeroProfStructure proficiency_;
    SkillSlot skills_[4];
    const HeroRelatedInfo* record_;
    int32_t attributeBars_[4] = {0, 0, 0, 0};
    std::vector<std::wstring> nicknames_;
};
