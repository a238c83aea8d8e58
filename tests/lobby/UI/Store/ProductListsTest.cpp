// Product lists: keys, slots by order number, chains, store entries, counts and reloading.
#include <gtest/gtest.h>

#include "Data/UserHeroProficiency.h"
#include "StoreTestSupport.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"

namespace {

class ProductLists : public ::testing::Test
{
protected:
    void SetUp() override { storetest::resetProducts(); }
    static HeroProduct* hero(const char* key) { return static_cast<HeroProduct*>(HeroProducts::instance()->findByKey(key)); }
};

TEST_F(ProductLists, HeroFoundUnderSectionKeyIdAndClient)
{
    HeroProducts* heroes = HeroProducts::instance();
    // Three of the model's own and the store screens' twenty.
    ASSERT_EQ(23u, heroes->size());
    IProduct* foo = heroes->findByKey("Hero_Foo");
    ASSERT_NE(nullptr, foo);
    EXPECT_EQ(foo, heroes->findByKey("101"));
    EXPECT_EQ(foo, heroes->findByKey("foo_client"));
    EXPECT_EQ(nullptr, heroes->findByKey("Hero_Nope"));
    // No record registers the empty key, although Hero_Far has no client text.
    EXPECT_EQ(nullptr, heroes->findByKey(""));
    EXPECT_EQ(static_cast<HeroProduct*>(foo)->defaultSkin(), SkinProducts::instance()->findByKey("Hero_Foo"));
}

TEST_F(ProductLists, SkinChainSortedByOrderWithTheDefaultFirst)
{
    std::vector<std::string> chain;
    for (SkinProduct* s = hero("Hero_Foo")->defaultSkin(); s; s = s->nextSkin()) {
        chain.push_back(s->key());
        EXPECT_EQ(hero("Hero_Foo"), s->hero());
    }
    EXPECT_EQ((std::vector<std::string>{"base", "cat", "bar", "dog"}), chain);
    EXPECT_TRUE(hero("Hero_Foo")->defaultSkin()->isDefault());
    EXPECT_STREQ("a0", hero("Hero_Foo")->defaultSkin()->alpha());
    EXPECT_EQ(nullptr, hero("Hero_Bar")->defaultSkin());
    // Non-default skins are found by id; the default skin is not.
    EXPECT_EQ("cat", SkinProducts::instance()->findByKey("1011")->key());
    EXPECT_EQ(nullptr, SkinProducts::instance()->findByKey("1010"));
}

TEST_F(ProductLists, OrderNumbersIndexSlotsWithinRange)
{
    IconProducts* icons = IconProducts::instance();
    // Orders 1 and 3; the icons ordered -5 and 70000 get no slot but are still found.
    ASSERT_EQ(4u, icons->size());
    EXPECT_EQ(nullptr, icons->at(0));
    EXPECT_EQ("ic_a", icons->at(1)->key());
    EXPECT_EQ(nullptr, icons->at(2));
    EXPECT_EQ("ic_b", icons->at(3)->key());
    EXPECT_EQ("ic_c", icons->findByKey("13")->key());
    EXPECT_EQ("14", icons->findByKey("Hero_Bar")->id());

    // Skins: slot = hero order (2); Hero_Far's order 70000 gets none.
    SkinProducts* skins = SkinProducts::instance();
    ASSERT_EQ(31u, skins->size()); // up to the screen heroes' highest order, 30
    EXPECT_EQ(hero("Hero_Foo")->defaultSkin(), skins->at(2));
    for (std::size_t i : {0u, 1u, 3u, 4u, 5u})
        EXPECT_EQ(nullptr, skins->at(i)) << i;
    ASSERT_NE(nullptr, hero("Hero_Far")->defaultSkin());
    EXPECT_EQ(hero("Hero_Far")->defaultSkin(), skins->findByKey("Hero_Far"));
}

TEST_F(ProductLists, OwnedCountsPerList)
{
    IconProducts* icons = IconProducts::instance();
    EXPECT_EQ(0, icons->ownedCount());
    icons->findByKey("ic_a")->setOwned(true);
    EXPECT_EQ(1, icons->ownedCount());
    icons->findByKey("ic_b")->setOwned(true); // id "-1": never privilege, owned counts
    EXPECT_EQ(2, icons->ownedCount());
    // ic_c is privilege but has no slot: not counted.
    EXPECT_TRUE(icons->findByKey("ic_c")->isPrivilege());
    EXPECT_EQ(2, icons->ownedCount());

    // Owning a hero makes its default skin owned, but skins count only on their own.
    hero("Hero_Foo")->setOwned(true);
    EXPECT_EQ(0, SkinProducts::instance()->ownedCount());
    SkinProducts::instance()->findByKey("1013")->setOwned(true);
    EXPECT_EQ(1, SkinProducts::instance()->ownedCount());
    EXPECT_EQ(1, HeroProducts::instance()->ownedCount());

    Artifacts* artifacts = Artifacts::instance();
    artifacts->findByKey("501")->setHeldCount(4);
    artifacts->findByKey("502")->setHeldCount(2);
    EXPECT_EQ(0, artifacts->ownedCount());
    artifacts->findByKey("501")->setOwned(true);
    EXPECT_EQ(4, artifacts->ownedCount());

    EXPECT_EQ(1, Messagers::instance()->ownedCount()); // messager "0"
}

TEST_F(ProductLists, StoreEntriesFindTheirProduct)
{
    StoreEntry e;
    e.key = "bar";
    e.goldPrice = "40";
    e.owned = "1";
    SkinProducts::instance()->applyStoreEntry(e); // no hero key: nothing
    EXPECT_FALSE(SkinProducts::instance()->findByKey("1012")->isOnSale());

    e.heroKey = "Hero_Foo";
    SkinProducts::instance()->applyStoreEntry(e);
    for (SkinProduct* s = hero("Hero_Foo")->defaultSkin(); s; s = s->nextSkin()) {
        EXPECT_EQ(s->key() == "bar", s->IProduct::isOnSale()) << s->key();
        EXPECT_EQ(s->key() == "bar", s->IProduct::isOwned()) << s->key();
    }
    EXPECT_EQ(40, SkinProducts::instance()->findByKey("1012")->goldPrice());

    e.key = "nope";
    SkinProducts::instance()->applyStoreEntry(e); // no skin of that key: nothing, no fault

    StoreEntry artifact;
    artifact.id = "502";
    artifact.count = 6;
    artifact.owned = "1";
    Artifacts::instance()->applyStoreEntry(artifact);
    IProduct* shard = Artifacts::instance()->findByKey("502");
    EXPECT_EQ(6, shard->heldCount());
    EXPECT_FALSE(shard->isOwned() || shard->isOnSale());

    StoreEntry messager;
    messager.id = "12";
    messager.owned = "1";
    Messagers::instance()->applyStoreEntry(messager);
    EXPECT_TRUE(Messagers::instance()->findByKey("12")->isOwned());

    StoreEntry icon;
    icon.key = "ic_a";
    icon.cashPrice = "9";
    IconProducts::instance()->applyStoreEntry(icon);
    EXPECT_EQ(9, IconProducts::instance()->findByKey("ic_a")->cashPrice());
}

TEST_F(ProductLists, ArtifactsByKindNumber)
{
    std::vector<IProduct*> out{nullptr};
    Artifacts::instance()->collectByType(0, out);
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ("501", out[0]->id());
    EXPECT_EQ("502", out[1]->id());
    Artifacts::instance()->collectByType(3, out);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ("502", out[0]->id());
    Artifacts::instance()->collectByType(9, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(ProductLists, LoadingAgainAddsNothing)
{
    HeroProducts* heroes = HeroProducts::instance();
    heroes->load();
    EXPECT_EQ(heroes, HeroProducts::instance());
    EXPECT_EQ(23u, heroes->size());
    IconProducts::instance()->load();
    EXPECT_EQ(4u, IconProducts::instance()->size());
}

TEST_F(ProductLists, ProficiencyCopiedIntoKnownHeroes)
{
    boost::shared_ptr<Data::UserHeroProficiency> record(new Data::UserHeroProficiency);
    Data::HeroProficiencyEntry foo;
    foo.hero = "Hero_Foo";
    foo.level = "3";
    foo.upperBound = "600";
    foo.lowerBound = "300";
    foo.proficiency = "412";
    Data::HeroProficiencyEntry unknown = foo;
    unknown.hero = "Hero_Unknown";
    Data::HeroProficiencyEntry byClient = foo;
    byClient.hero = "bar_client";
    byClient.level = "1";
    record->heroes = {unknown, foo, byClient};
    HeroProducts::instance()->applyProficiency(record);
    const HeroProfStructure* p = hero("Hero_Foo")->getProficiencyInfo();
    EXPECT_EQ("3", p->level);
    EXPECT_EQ("600", p->upperBound);
    EXPECT_EQ("300", p->lowerBound);
    EXPECT_EQ("412", p->proficiency);
    EXPECT_EQ("1", hero("Hero_Bar")->getProficiencyInfo()->level);
    HeroProducts::instance()->applyProficiency(boost::shared_ptr<void>());
}

} // namespace
