// Product lists: keys, slots by order number, chains, store entries, counts and reloading.
#include <gtest/gtest.h>

#include "Data/UserHeroProficiency.h"
#include "StoreTestSupport.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "Products/IconProduct.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"

#include <sstream>

namespace {

// The fixture's texts are ASCII: wide texts print byte for byte.
std::string narrow(const std::wstring& text)
{
    // Each wide character becomes one char, so a character outside ASCII would lose its upper bits
    // here.
    return std::string(text.begin(), text.end());
}

// A null text prints as "-", because streaming a null char pointer is undefined. An empty text
// stays empty, so "s4.png/Four/" for Hero_Foo's last skill slot means a description that is
// present but empty.
std::string orNone(const char* text)
{
    return text ? text : "-";
}

// Everything a caller reads from a product at creation, one line each.
std::string describe(const IProduct* p)
{
    // Lists indexed by order number hold null in their gaps, so this must come before the first
    // call on p. The keys lambda further down turns "none" into "-".
    if (!p)
        return "none";
    std::ostringstream out;
    // The line starts with the kind as one digit, a space and the key. The keys lambda cuts the
    // key out by position, so a change to this start must be made there as well.
    out << p->productType() << " " << p->key() << " id=" << p->id() << " order=" << p->order()
        << " date=" << p->date() << " kind=" << p->kindNumber() << " name=" << narrow(p->displayName())
        << " own=" << narrow(p->ownDisplayName()) << " code=" << p->productCode() << " state=" << p->state()
        << " req=" << (p->requirements() ? p->requirements()->count() : -1);
    // The kind decides which static_cast is valid; the casts check nothing themselves. A kind
    // without a branch gets the common fields and the image alone.
    if (p->productType() == ProductTypeHero) {
        const auto* h = static_cast<const HeroProduct*>(p);
        out << " skin=" << (h->defaultSkin() ? h->defaultSkin()->key() : "-") << " skills=";
        for (int i = 0; i < 4; ++i) {
            const HeroProduct::SkillSlot& s = h->skillSlot(i);
            out << orNone(s.icon) << "/" << orNone(s.name) << "/" << orNone(s.desc) << ";";
        }
        out << " bars=" << h->attributeBar(0) << "," << h->attributeBar(1) << "," << h->attributeBar(2) << ","
            << h->attributeBar(3) << " nick=";
        for (const std::wstring& n : h->nicknames())
            out << narrow(n) << ";";
        // Level 3 in the small form turns Hero_Foo's badge file into "prof/foo_S_2.png". The third
        // skin text keeps its folder when the skin has no file: Hero_Far prints
        // "/Resource/local/game_data/", while Hero_Bar, with no default skin, prints nothing
        // there.
        out << " symbol=" << h->getSymbol() << " badge=" << h->getProficiencyIcon(3, true)
            << " texts=" << h->getSkinText1() << ";" << h->getSkinText2() << ";" << h->getSkinText3() << ";"
            << h->getSkinText4() << " official=" << h->getRecordField() << " desc=" << narrow(h->getRecordWideText1())
            << " desc1=" << narrow(h->getRecordWideText2()) << " spell=" << h->getSpellName()
            << " client=" << h->getClient() << " religion=" << h->getRecordNumber()
            << " level=" << h->getProficiencyInfo()->level;
    } else if (p->productType() == ProductTypeSkin) {
        const auto* s = static_cast<const SkinProduct*>(p);
        out << " hero=" << (s->hero() ? s->hero()->key() : "-") << " default=" << s->isDefault()
            << " alpha=" << s->alpha() << " texts=" << s->getText1() << ";" << s->getText1b() << ";" << s->getText2()
            << ";" << s->getText3() << ";" << s->getText4();
    } else if (p->productType() == ProductTypeIcon) {
        out << " file=" << static_cast<const IconProduct*>(p)->iconFile() << " privilege=" << p->isPrivilege();
    }
    out << " image=" << orNone(p->getAttribute("image"));
    return out.str();
}

// A list in its order; a skin slot lists its whole chain.
std::vector<std::string> describeList(const IProducts& list)
{
    std::vector<std::string> lines;
    for (const IProduct* p : list) {
        if (p && p->productType() == ProductTypeSkin) {
            for (auto* s = static_cast<const SkinProduct*>(p); s; s = s->nextSkin())
                lines.push_back(describe(s));
        } else {
            lines.push_back(describe(p));
        }
    }
    return lines;
}

class ProductLists : public ::testing::Test
{
protected:
    // The lists are reached through instance() and outlive a single test, so flags and held counts
    // set by one test have to be put back before the next one counts them.
    void SetUp() override { storetest::resetProducts(); }
    // findByKey() answers with the base type and gives null for an unknown key, so pass an
    // existing hero's key wherever the result is dereferenced.
    static HeroProduct* hero(const char* key) { return static_cast<HeroProduct*>(HeroProducts::instance()->findByKey(key)); }
};

TEST_F(ProductLists, HeroFoundUnderSectionKeyIdAndClient)
{
    HeroProducts* heroes = HeroProducts::instance();
    // Three of the model's own and the store screens' twenty.
    ASSERT_EQ(23u, heroes->size());
    IProduct* foo = heroes->findByKey("Hero_Foo");
    ASSERT_NE(nullptr, foo);
    // Compared as pointers: the id and the client text lead to the same object, so state changed
    // through one key is seen through the others.
    EXPECT_EQ(foo, heroes->findByKey("101"));
    EXPECT_EQ(foo, heroes->findByKey("foo_client"));
    EXPECT_EQ(nullptr, heroes->findByKey("Hero_Nope"));
    // No record registers the empty key, although Hero_Far has no client text.
    EXPECT_EQ(nullptr, heroes->findByKey(""));
    // The skin list registers a default skin under its hero's key, so the same text finds a hero
    // in one list and a skin in the other.
    EXPECT_EQ(static_cast<HeroProduct*>(foo)->defaultSkin(), SkinProducts::instance()->findByKey("Hero_Foo"));
}

TEST_F(ProductLists, SkinChainSortedByOrderWithTheDefaultFirst)
{
    std::vector<std::string> chain;
    for (SkinProduct* s = hero("Hero_Foo")->defaultSkin(); s; s = s->nextSkin()) {
        chain.push_back(s->key());
        EXPECT_EQ(hero("Hero_Foo"), s->hero());
    }
    // The orders are 0, 1, 2 and 3. Sorting by key would give base, bar, cat, dog, so the names
    // show which field decides.
    EXPECT_EQ((std::vector<std::string>{"base", "cat", "bar", "dog"}), chain);
    EXPECT_TRUE(hero("Hero_Foo")->defaultSkin()->isDefault());
    EXPECT_STREQ("a0", hero("Hero_Foo")->defaultSkin()->alpha());
    // A hero without skins has no default skin, so callers have to test for null.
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
    // The slot count is the highest order in range plus one, 3 + 1 = 4. Numbers that no icon uses
    // stay null, and whoever walks the list has to skip them.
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
    // Slot 5 is Hero_Bar's order, but that hero has no skin to put there, so it is as empty as the
    // slots no hero claims.
    for (std::size_t i : {0u, 1u, 3u, 4u, 5u})
        EXPECT_EQ(nullptr, skins->at(i)) << i;
    // Without this check the comparison that follows would also pass with null on both sides.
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
    // The default skin answers isOwned() from its hero, so a count that relied on that answer
    // would be 1 here.
    EXPECT_EQ(0, SkinProducts::instance()->ownedCount());
    // Skin 1013 is the last link of the chain in slot 2, so counting has to follow the chains and
    // not stop at the slot heads.
    SkinProducts::instance()->findByKey("1013")->setOwned(true);
    EXPECT_EQ(1, SkinProducts::instance()->ownedCount());
    EXPECT_EQ(1, HeroProducts::instance()->ownedCount());

    Artifacts* artifacts = Artifacts::instance();
    artifacts->findByKey("501")->setHeldCount(4);
    artifacts->findByKey("502")->setHeldCount(2);
    // Artifacts are counted by pieces held, and only where owned. With nothing owned, the 4 and 2
    // held give 0; owning 501 gives 4, and the 2 of 502 stay out.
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

    // A skin entry is resolved through its hero: heroKey selects the chain, key the link in it.
    e.heroKey = "Hero_Foo";
    SkinProducts::instance()->applyStoreEntry(e);
    for (SkinProduct* s = hero("Hero_Foo")->defaultSkin(); s; s = s->nextSkin()) {
        // The qualified call skips the override and reads the skin's own bit. A plain isOnSale()
        // on the default skin would answer from the hero and hide an entry written to the wrong
        // link.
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
    // The entry says owned "1", yet an artifact takes just the count from it.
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
    // The vector starts with one element to show that out is emptied before it is filled: the
    // first call must give 2 results, not 3.
    std::vector<IProduct*> out{nullptr};
    // Kind number 0 works as no filter: 502 is returned for 0 as well as for its own number 3.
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
    // Loading twice must leave the same list object and the same sizes, so a pointer to the list
    // taken earlier is still the right one.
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
    // The unknown hero comes first, so the test fails if an entry without a hero keeps the later
    // ones from being applied. The last entry reaches Hero_Bar through its client text.
    record->heroes = {unknown, foo, byClient};
    HeroProducts::instance()->applyProficiency(record);
    const HeroProfStructure* p = hero("Hero_Foo")->getProficiencyInfo();
    EXPECT_EQ("3", p->level);
    EXPECT_EQ("600", p->upperBound);
    EXPECT_EQ("300", p->lowerBound);
    EXPECT_EQ("412", p->proficiency);
    EXPECT_EQ("1", hero("Hero_Bar")->getProficiencyInfo()->level);
    // An empty pointer has to be accepted without being dereferenced; the check is that the call
    // returns.
    HeroProducts::instance()->applyProficiency(boost::shared_ptr<void>());
}

// Everything a caller reads from the hero, skin and icon lists, in list order: the keys of every
// slot, and whole products for the base heroes, their skins, one store-screen hero with its chain
// and every icon.
TEST_F(ProductLists, ListsHoldEveryFieldInOrder)
{
    // For "2 cat id=1011" the space after the key is at 5, so substr(2, 3) cuts out "cat". This
    // relies on one-digit kinds and on keys without spaces.
    const auto keys = [](const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& line : lines)
            out += (line == "none" ? std::string("-") : line.substr(2, line.find(' ', 2) - 2)) + " ";
        return out;
    };
    const std::vector<std::string> heroes = describeList(*HeroProducts::instance());
    const std::vector<std::string> skins = describeList(*SkinProducts::instance());
    const std::vector<std::string> icons = describeList(*IconProducts::instance());
    // Heroes come in key order, not by order number: the first three have the orders 5, 70000 and
    // 2. A number out of range for a slot therefore costs a hero nothing in this list.
    EXPECT_EQ("Hero_Bar Hero_Far Hero_Foo Hero_S01 Hero_S02 Hero_S03 Hero_S04 Hero_S05 Hero_S06 Hero_S07 "
              "Hero_S08 Hero_S09 Hero_S10 Hero_S11 Hero_S12 Hero_S13 Hero_S14 Hero_S15 Hero_S16 Hero_S17 "
              "Hero_S18 Hero_S19 Hero_S20 ",
              keys(heroes));
    // The 31 slots give 74 lines: ten empty slots, four skins for slot 2, and three for each of
    // the twenty slots 11 to 30.
    EXPECT_EQ("- - base cat bar dog - - - - - - - - Amber0 Amber1 Amber2 Basil0 Basil1 Basil2 Cedar0 Cedar1 "
              "Cedar2 Dune0 Dune1 Dune2 Ember0 Ember1 Ember2 Fern0 Fern1 Fern2 Gale0 Gale1 Gale2 Holly0 Holly1 "
              "Holly2 Iris0 Iris1 Iris2 Jade0 Jade1 Jade2 Kite0 Kite1 Kite2 Lark0 Lark1 Lark2 Moss0 Moss1 "
              "Moss2 Nettle0 Nettle1 Nettle2 Onyx0 Onyx1 Onyx2 Pike0 Pike1 Pike2 Quill0 Quill1 Quill2 Reed0 "
              "Reed1 Reed2 Sage0 Sage1 Sage2 Thorn0 Thorn1 Thorn2 ",
              keys(skins));
    EXPECT_EQ("- ic_a - ic_b ", keys(icons));

    const struct
    {
        const std::vector<std::string>& list;
        std::size_t at;
        const char* product;
    } cases[] = {
        {heroes, 0,
         "1 Hero_Bar id=102 order=5 date=0 kind=0 name=Bar own=Bar code=Hero_Bar.Hero state=8 req=-1 skin=- "
         "skills=-/-/-;-/-/-;-/-/-;-/-/-; bars=0,0,0,0 nick= symbol= badge= texts=;;; official= desc= desc1= "
         "spell= client=bar_client religion=0 level=0 image=-"},
        {heroes, 1,
         "1 Hero_Far id=103 order=70000 date=0 kind=0 name=FarBase own=Far code=Hero_Far.Hero state=8 req=-1 "
         "skin=far0 skills=-/-/-;-/-/-;-/-/-;-/-/-; bars=0,0,0,0 nick= symbol= badge= "
         "texts=;;/Resource/local/game_data/; official= desc= desc1= spell= client= religion=0 level=0 image=-"},
        {heroes, 2,
         "1 Hero_Foo id=101 order=2 date=20200101 kind=3 name=FooBase own=Foo code=Hero_Foo.Hero state=8 "
         "req=2 skin=base skills=s1.png/One/first;-/-/-;-/-/-;s4.png/Four/; bars=10,20,30,0 nick=Fo;Foo; "
         "symbol=sym/foo.png badge=prof/foo_S_2.png "
         "texts=base_hover.png;base_bg.png;/Resource/local/game_data/base.swf;base_stats.png official=yes "
         "desc=D desc1=D1 spell=spell client=foo_client religion=7 level=0 image=-"},
        {heroes, 3,
         "1 Hero_S01 id=201 order=11 date=0 kind=1 name=Amber own=Amber code=Hero_S01.Hero state=8 req=-1 "
         "skin=Amber0 skills=-/-/-;-/-/-;-/-/-;-/-/-; bars=0,0,0,0 nick= symbol= badge= "
         "texts=Amber0.png;;/Resource/local/game_data/; official= desc= desc1= spell=yspell client= "
         "religion=1 level=0 image=-"},
        {skins, 2,
         "2 base id=1010 order=0 date=0 kind=0 name=FooBase own=FooBase code=aa.Hero_Foo.base state=8 req=-1 "
         "hero=Hero_Foo default=1 alpha=a0 "
         "texts=base_hover.png;base_hover.png;base_bg.png;/Resource/local/game_data/base.swf;base_stats.png "
         "image=-"},
        {skins, 3,
         "2 cat id=1011 order=1 date=0 kind=0 name=FooCat own=FooCat code=aa.Hero_Foo.cat state=8 req=-1 "
         "hero=Hero_Foo default=0 alpha= texts=;;;/Resource/local/game_data/; image=-"},
        {skins, 4,
         "2 bar id=1012 order=2 date=0 kind=0 name=FooBar own=FooBar code=aa.Hero_Foo.bar state=8 req=-1 "
         "hero=Hero_Foo default=0 alpha= texts=bar_hover.png;bar_hover.png;;/Resource/local/game_data/; "
         "image=-"},
        {skins, 5,
         "2 dog id=1013 order=3 date=0 kind=0 name=FooDog own=FooDog code=aa.Hero_Foo.dog state=8 req=-1 "
         "hero=Hero_Foo default=0 alpha= texts=;;;/Resource/local/game_data/; image=-"},
        {skins, 14,
         "2 Amber0 id=2010 order=0 date=20200010 kind=0 name=Amber own=Amber code=aa.Hero_S01.Amber0 state=8 "
         "req=-1 hero=Hero_S01 default=1 alpha=h0 texts=Amber0.png;Amber0.png;;/Resource/local/game_data/; "
         "image=-"},
        {skins, 15,
         "2 Amber1 id=2011 order=1 date=20200011 kind=0 name=Amber Dawn own=Amber Dawn "
         "code=aa.Hero_S01.Amber1 state=8 req=-1 hero=Hero_S01 default=0 alpha=i1 "
         "texts=Amber1.png;Amber1.png;;/Resource/local/game_data/; image=-"},
        {skins, 16,
         "2 Amber2 id=2012 order=2 date=20200012 kind=0 name=Amber Dusk own=Amber Dusk "
         "code=aa.Hero_S01.Amber2 state=8 req=-1 hero=Hero_S01 default=0 alpha=j2 "
         "texts=Amber2.png;Amber2.png;;/Resource/local/game_data/; image=-"},
        {icons, 1,
         "3 ic_a id=11 order=1 date=0 kind=0 name=A own=A code=ai.ic_a state=8 req=-1 file=icons/a.png "
         "privilege=0 image=-"},
        {icons, 3,
         "3 ic_b id=-1 order=3 date=0 kind=1 name=B own=B code=ai.ic_b state=8 req=-1 file=icons/b.png "
         "privilege=0 image=-"},
    };
    for (const auto& c : cases) {
        // operator[] has no range check, so a list that came out too short ends the test here.
        ASSERT_LT(c.at, c.list.size());
        EXPECT_EQ(c.product, c.list[c.at]) << c.at;
    }
}

} // namespace
