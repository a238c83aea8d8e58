#pragma once
// A hero product built from a record of its own, for tests that need no store: roles, mythology,
// title, a symbol and four skills (shipped pictures), and optionally one skin.
#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "DataResLoader/GameDataRecords.h"
#include "Products/HeroProduct.h"
#include "Products/SkinProduct.h"

#include "config/CommonConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// The local player's favourite heroes in the chat state, in their order, while this lives; the
// list it found comes back after.
class Favourites
{
public:
    explicit Favourites(std::vector<std::string> keys)
        : chat_(DataPool::LogicState::chatState_)
    {
        if (chat_) {
            before_ = chat_->favouriteHeroes;
            chat_->favouriteHeroes = std::move(keys);
        }
    }
    ~Favourites()
    {
        if (chat_)
            chat_->favouriteHeroes = before_;
    }
    Favourites(const Favourites&) = delete;
    Favourites& operator=(const Favourites&) = delete;

private:
    boost::shared_ptr<Data::ChatStructure> chat_;
    std::vector<std::string> before_;
};

// The common settings with this minimum level (the level from which the strip's first page is the
// favourites' star) while this lives; the shipped settings come back after.
class MinimumLevel
{
public:
    explicit MinimumLevel(int level)
    {
        char pattern[] = "/tmp/heropick-config-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "";
        std::ofstream(dir_ + "/common.ini") << "[common]\nmin_level_to_show_matchdetail=" << level << "\n";
        setenv("LOBBY_CONFIG_DIR", dir_.c_str(), 1);
        config::CommonConfig::getInstance().reload();
    }
    ~MinimumLevel()
    {
        unsetenv("LOBBY_CONFIG_DIR");
        config::CommonConfig::getInstance().reload();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    MinimumLevel(const MinimumLevel&) = delete;
    MinimumLevel& operator=(const MinimumLevel&) = delete;

private:
    std::string dir_;
};

} // namespace heropicktest
