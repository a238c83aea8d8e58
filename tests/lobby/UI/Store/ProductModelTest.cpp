// Products: state bits, store entries, the kinds' own answers, requirements, composed card names,
// badge paths and product codes.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "StoreTestSupport.h"
#include "Products/AdditionalCardProduct.h"
#include "Products/Artifact.h"
#include "Products/ExperienceCardProduct.h"
#include "Products/HeroProduct.h"
#include "Products/IconProduct.h"
#include "Products/Messager.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"
#include "DataResLoader/GameDataRecords.h"

namespace {

class ProductModel : public ::testing::Test
{
protected:
    void SetUp() override { storetest::resetProducts(); }

    static HeroProduct* hero(const char* key) { return static_cast<HeroProduct*>(HeroProducts::instance()->findByKey(key)); }
    static IProduct* icon(const char* key) { return IconProducts::instance()->findByKey(key); }
    static IProduct* artifact(const char* id) { return Artifacts::instance()->findByKey(id); }
    // The default skin is not registered under its own id, so "1010" gives null here; reach it
    // through its hero's defaultSkin().
    static SkinProduct* skin(const char* id) { return static_cast<SkinProduct*>(SkinProducts::instance()->findByKey(id)); }
};

struct BitCase
{
    uint32_t set;
    bool privilege, owned, onSale;
};

TEST_F(ProductModel, StateBitsAnswerOnlyWhileEnabled)
{
    IProduct* p = artifact("501");
    EXPECT_EQ(static_cast<uint32_t>(ProductEnabled), p->state());
    EXPECT_FALSE(p->isOwned() || p->isOnSale() || p->isPrivilege());

    const BitCase cases[] = {
        {ProductPrivilege, true, false, false},
        {ProductOwned, false, true, false},
        {ProductOnSale, false, false, true},
        {ProductPrivilege | ProductOwned | ProductOnSale, true, true, true},
    };
    for (const BitCase& c : cases) {
        // p is fetched once and used again after each reset, so resetProducts() has to keep the
        // product objects and put back only their state.
        storetest::resetProducts();
        p->setPrivilege(c.set & ProductPrivilege);
        p->setOwned(c.set & ProductOwned);
        p->setOnSale(c.set & ProductOnSale);
        EXPECT_EQ(c.privilege, p->isPrivilege()) << c.set;
        EXPECT_EQ(c.owned, p->isOwned()) << c.set;
        EXPECT_EQ(c.onSale, p->isOnSale()) << c.set;
        p->setEnabled(false);
        EXPECT_FALSE(p->isPrivilege() || p->isOwned() || p->isOnSale()) << c.set;
    }
    // The flag readers read their bit whatever enabled says.
    p->setGranted(true);
    p->setBanned(true);
    // isFlag3Set() reads the enabled bit, still off from the last case. isFlag4Set() follows
    // setGranted(), and isFlag5Clear() turns false once setBanned(true) has run.
    EXPECT_FALSE(p->isFlag3Set());
    EXPECT_TRUE(p->isFlag4Set());
    EXPECT_FALSE(p->isFlag5Clear());
}

struct EntryCase
{
    const char* owned;
    const char* gold;
    const char* cash;
    bool expectOwned;
    int expectGold, expectCash;
};

TEST_F(ProductModel, StoreEntrySetsOnSaleOwnedAndPrices)
{
    // Owned means exactly "1", so "11" does not count, nor do "0", an empty text and null. A price
    // that is empty, null or not a number gives 0, and one bad price leaves the other alone: "x"
    // and "9" give 0 and 9.
    const EntryCase cases[] = {
        {"1", "120", "30", true, 120, 30},   {"11", "", nullptr, false, 0, 0}, {"0", "7", "8", false, 7, 8},
        {"", "x", "9", false, 0, 9},         {nullptr, nullptr, "", false, 0, 0},
    };
    IProduct* p = hero("Hero_Bar");
    for (const EntryCase& c : cases) {
        // Starts from the opposite answer, so the entry has to clear the flag as well as set it.
        p->setOwned(!c.expectOwned);
        StoreEntry e;
        e.owned = c.owned;
        e.goldPrice = c.gold;
        e.cashPrice = c.cash;
        p->applyStoreEntry(e);
        EXPECT_EQ(c.expectOwned, p->isOwned()) << (c.owned ? c.owned : "null");
        EXPECT_EQ(c.expectGold, p->goldPrice());
        EXPECT_EQ(c.expectCash, p->cashPrice());
        EXPECT_TRUE(p->isOnSale());
    }
    // Enabled is not touched.
    p->setEnabled(false);
    p->applyStoreEntry(StoreEntry());
    // Checked through isFlag3Set(), which reads the enabled bit itself; isOnSale() depends on that
    // bit and on the one the entry sets.
    EXPECT_FALSE(p->isFlag3Set());
}

// Prices are read whole and checked: a text past 32 bits or with anything after its digits
// leaves the product without that price (shown as none, so no button offers it), never a
// wrapped or truncated number.
TEST_F(ProductModel, PricesOutOfRangeOrMalformedLeaveTheProductWithoutThatPrice)
{
    struct PriceCase
    {
        const char* text;
        int expect;
    };
    // The edges lie at the limits of a 32-bit int: 2147483647 is taken and 2147483648 gives 0.
    // 4294967297 is 2^32 + 1 and would come out as 1 if it wrapped. A leading plus is accepted,
    // but a blank on either side, an exponent or a lone minus makes the text no number.
    const PriceCase cases[] = {
        {"45", 45},           {"0", 0},           {"2147483647", 2147483647}, {"+12", 12},
        {"4294967297", 0},    {"4294967296", 0},  {"2147483648", 0},          {"-2147483649", 0},
        {"99999999999999999999", 0},              {"12abc", 0},               {"1e3", 0},
        {" 7", 0},            {"7 ", 0},          {"-", 0},                   {"", 0},
    };
    IProduct* p = hero("Hero_Bar");
    for (const PriceCase& c : cases) {
        // 77 is expected by no case, so a result of 0 shows that the entry wrote the price and did
        // not just leave the old one.
        p->setGoldPrice(77);
        p->setCashPrice(77);
        StoreEntry e;
        e.goldPrice = c.text;
        e.cashPrice = c.text;
        p->applyStoreEntry(e);
        EXPECT_EQ(c.expect, p->goldPrice()) << c.text;
        EXPECT_EQ(c.expect, p->cashPrice()) << c.text;
    }
}

TEST_F(ProductModel, ResetPerKind)
{
    IProduct* free = Messagers::instance()->findByKey("0");
    IProduct* bought = Messagers::instance()->findByKey("12");
    EXPECT_TRUE(free->isOwned());
    EXPECT_FALSE(bought->isOwned());
    // Both get the same flags, so what differs after reset() comes from the messager itself: "0"
    // is owned again and "12" loses its ownership.
    for (IProduct* m : {free, bought}) {
        m->setOwned(true);
        m->setPrivilege(true);
        m->setEnabled(false);
        m->reset();
        EXPECT_FALSE(m->isPrivilege());
    }
    EXPECT_TRUE(free->isOwned());
    EXPECT_FALSE(bought->isOwned());

    HeroProduct* h = hero("Hero_Foo");
    h->setPrivilege(true);
    h->setOwned(true);
    h->setOnSale(true);
    h->setGoldPrice(5);
    h->reset();
    EXPECT_FALSE(h->isPrivilege() || h->isOnSale());
    // Ownership survives a hero's reset, unlike that of messager "12"; privilege, on sale and the
    // gold price go.
    EXPECT_TRUE(h->isOwned());
    EXPECT_EQ(0, h->goldPrice());

    IProduct* a = artifact("501");
    a->setHeldCount(4);
    a->reset();
    EXPECT_EQ(0, a->heldCount());

    // A skin resets the rest of its chain.
    SkinProduct* base = h->defaultSkin();
    for (SkinProduct* s = base; s; s = s->nextSkin())
        s->setOnSale(true);
    // Set on the second skin and cleared through the first, so the clearing has to travel down the
    // chain.
    base->nextSkin()->setGranted(true);
    base->reset();
    base->clearGranted();
    for (SkinProduct* s = base; s; s = s->nextSkin()) {
        // The default skin answers isOnSale() from its hero, which was reset above and is no
        // longer on sale. The qualified call reads the skin's own bit, so base is really checked
        // too.
        EXPECT_FALSE(s->IProduct::isOnSale()) << s->key();
        EXPECT_FALSE(s->isFlag4Set()) << s->key();
    }
}

struct IconCase
{
    const char* key;
    bool onSaleBit;
    bool privilege, onSale;
};

TEST_F(ProductModel, IconPrivilegeAndSaleFollowKindAndId)
{
    const IconCase cases[] = {
        {"ic_b", true, false, true},   // odd kind, id "-1": sold, no privilege
        {"ic_b", false, false, false},
        {"ic_c", true, true, false},   // odd kind, other id: privilege, never sold
        {"ic_a", true, false, true},   // even kind: the base answers
        {"ic_a", false, false, false},
    };
    for (const IconCase& c : cases) {
        IProduct* i = icon(c.key);
        i->setOnSale(c.onSaleBit);
        EXPECT_EQ(c.privilege, i->isPrivilege()) << c.key;
        EXPECT_EQ(c.onSale, i->isOnSale()) << c.key << c.onSaleBit;
    }
    icon("ic_c")->setEnabled(false);
    // Privilege that follows from kind and id still depends on the enabled bit.
    EXPECT_FALSE(icon("ic_c")->isPrivilege());
    EXPECT_STREQ("icons/a.png", static_cast<IconProduct*>(icon("ic_a"))->iconFile());
}

TEST_F(ProductModel, DefaultSkinAnswersFromItsHero)
{
    HeroProduct* h = hero("Hero_Foo");
    SkinProduct* base = h->defaultSkin();
    SkinProduct* cat = skin("1011");
    ASSERT_TRUE(base && cat);
    h->setOwned(true);
    h->setOnSale(true);
    h->setPrivilege(true);
    EXPECT_TRUE(base->isOwned() && base->isOnSale() && base->isPrivilege());
    EXPECT_FALSE(cat->isOwned() || cat->isOnSale() || cat->isPrivilege());
    cat->setOwned(true);
    EXPECT_TRUE(cat->isOwned());
    h->setOwned(false);
    // This writes base's own bit, which does not change the answer while the hero is not owned. To
    // see that bit, call IProduct::isOwned() by its qualified name.
    base->setOwned(true);
    EXPECT_FALSE(base->isOwned());
}

TEST_F(ProductModel, HeroBuiltFromItsRecord)
{
    HeroProduct* h = hero("Hero_Foo");
    EXPECT_EQ("101", h->id());
    EXPECT_EQ("Hero_Foo", h->key());
    EXPECT_EQ(2, h->order());
    EXPECT_EQ(20200101, h->date());
    EXPECT_EQ(3, h->kindNumber());
    EXPECT_EQ(10, h->attributeBar(0));
    EXPECT_EQ(30, h->attributeBar(2));
    EXPECT_EQ(0, h->attributeBar(3));
    EXPECT_EQ((std::vector<std::wstring>{L"Fo", L"Foo"}), h->nicknames());
    EXPECT_STREQ("s1.png", h->skillSlot(0).icon);
    EXPECT_STREQ("One", h->skillSlot(0).name);
    // An unused slot has a null icon, not an empty one, so test the pointer before using it as
    // text.
    EXPECT_EQ(nullptr, h->skillSlot(1).icon);
    EXPECT_STREQ("Four", h->skillSlot(3).name);
    EXPECT_EQ("sym/foo.png", h->getSymbol());
    // This is the form parseProductCode() reads as kind 1, giving back "Hero_Foo"; the two have to
    // stay in step.
    EXPECT_EQ("Hero_Foo.Hero", h->productCode());
    EXPECT_EQ("yes", h->getRecordField());
    EXPECT_EQ(7, h->getRecordNumber());
    EXPECT_EQ(L"D", h->getRecordWideText1());
    EXPECT_EQ("foo_client", h->getClient());

    // The display name is the default skin's; the own name stays the hero's.
    EXPECT_EQ(std::wstring(L"FooBase"), h->displayName());
    EXPECT_EQ(std::wstring(L"Foo"), h->ownDisplayName());
    EXPECT_EQ(std::wstring(L"Bar"), hero("Hero_Bar")->displayName());

    // The hero hands out its default skin's texts; Hero_Bar, having no skin, gives an empty
    // string.
    EXPECT_EQ("base_hover.png", h->getSkinText1());
    EXPECT_EQ(h->getSkinText1(), h->getSkinText1b());
    EXPECT_EQ("/Resource/local/game_data/base.swf", h->getSkinText3());
    EXPECT_EQ("", hero("Hero_Bar")->getSkinText1());
    // The folder is put in front even when there is no file, so a non-empty result does not mean
    // that the skin has one.
    EXPECT_EQ("/Resource/local/game_data/", skin("1011")->getText3());
    // The code names the hero before the skin. parseProductCode() returns them the other way
    // round, the skin in first and the hero in second.
    EXPECT_EQ("aa.Hero_Foo.cat", skin("1011")->productCode());

    const HeroProfStructure* proficiency = h->getProficiencyInfo();
    EXPECT_EQ("0", proficiency->level);
    EXPECT_EQ("150", proficiency->upperBound);
    EXPECT_EQ("0", proficiency->lowerBound);
    EXPECT_EQ("0", proficiency->proficiency);
}

TEST_F(ProductModel, RequirementsNeedHeldArtifacts)
{
    HeroProduct* h = hero("Hero_Foo");
    // "2|501,3|999,1": the second piece names no artifact and never blocks.
    ASSERT_NE(nullptr, h->requirements());
    // The number before the first bar is the count of pieces, and each piece is an artifact id
    // with its quantity.
    ASSERT_EQ(2, h->requirements()->count());
    EXPECT_EQ(artifact("501"), h->requirements()->entries[0].artifact);
    EXPECT_EQ(3, h->requirements()->entries[0].needed);
    // The unknown id keeps its place with a null artifact and a need of 0, so code that walks the
    // entries has to test the pointer.
    EXPECT_EQ(nullptr, h->requirements()->entries[1].artifact);
    EXPECT_EQ(0, h->requirements()->entries[1].needed);
    // The link runs both ways: the artifact also lists the hero that needs it.
    const auto& requiredBy = static_cast<Artifact*>(artifact("501"))->requiredBy();
    EXPECT_NE(std::find(requiredBy.begin(), requiredBy.end(), h), requiredBy.end());

    artifact("501")->setHeldCount(2);
    EXPECT_FALSE(h->areRequirementsMet());
    artifact("501")->setHeldCount(5);
    EXPECT_TRUE(h->areRequirementsMet());
    // 5 held minus 3 needed leaves 2, which is below 3, so the requirements are no longer met when
    // the second call comes.
    h->consumeRequirements();
    EXPECT_EQ(2, artifact("501")->heldCount());
    // Too few held: nothing is taken.
    h->consumeRequirements();
    EXPECT_EQ(2, artifact("501")->heldCount());

    EXPECT_EQ(nullptr, hero("Hero_Bar")->requirements());
}

TEST_F(ProductModel, RequirementTextsEdgeCases)
{
    IProduct* p = icon("ic_a");
    p->parseRequirements("");
    EXPECT_EQ(nullptr, p->requirements()) << "an empty text on a product without a list creates nothing";

    struct Case
    {
        const char* text;
        // The entries actually parsed: the smaller of the stated count and the pieces present, so
        // "3|502,1" and "1|501,1|502,1" both give 1. A count of 0 or less gives none.
        int count;
        // A list with no entries counts as not met, although it asks for nothing.
        bool met;
    } cases[] = {
        {"0|501,1", 0, false}, {"-3|501,1", 0, false}, {"3", 0, false},
        {"1|501,1|502,1", 1, true},         // pieces beyond the count are ignored
        {"3|502,1", 1, true},               // a count beyond the pieces adds no entries
        {"999999999|501,1", 1, true},
        {"1|501", 1, true},                 // no quantity: needs 0
        {"", 0, false},                     // an existing list is parsed anew
    };
    artifact("501")->setHeldCount(1);
    artifact("502")->setHeldCount(1);
    for (const Case& c : cases) {
        // The same product is used throughout, so each text has to replace the list left by the
        // one before. After "1|501" the empty text must leave 0 entries, not 1.
        p->parseRequirements(c.text);
        ASSERT_NE(nullptr, p->requirements()) << c.text;
        EXPECT_EQ(c.count, p->requirements()->count()) << c.text;
        EXPECT_EQ(c.met, p->areRequirementsMet()) << c.text;
    }
}

TEST_F(ProductModel, ExperienceCardNamesAndImages)
{
    auto card = [](const char* id) {
        return static_cast<ExperienceCardProduct*>(ExperienceCardProducts::instance()->findByKey(id));
    };
    struct Case
    {
        const char* id;
        // The name is the target's display name followed by quantity and unit in brackets, as in
        // "FooCat(7win(s))". Without a target that can be named the whole text is empty, brackets
        // included.
        std::wstring name;
        std::string image;
    } cases[] = {
        {"31", L"Bar(5time(s))", ""},       // a hero without skins
        {"32", L"", ""},                    // grants nothing known
        {"33", L"FooCat(7win(s))", ""},     // a skin without preview
        {"34", L"A(2)", "icons/a.png"},     // unknown unit: no unit
        {"35", L"", ""},                    // grants a card: no name
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, card(c.id)) << c.id;
        EXPECT_EQ(c.name, card(c.id)->displayName()) << c.id;
        EXPECT_EQ(c.image, card(c.id)->targetImage()) << c.id;
    }
    EXPECT_EQ("Hero_Bar", card("31")->getRecordText());
    auto* additional = static_cast<AdditionalCardProduct*>(AdditionalCardProducts::instance()->findByKey("21"));
    ASSERT_NE(nullptr, additional);
    EXPECT_EQ("dc.png", additional->imageKey());
    EXPECT_EQ(":/newRes/game_data/item_icon/icon_shenqi.png", artifact("501")->iconPath());
    EXPECT_EQ("", icon("ic_a")->iconPath());
}

// A hero whose badge attribute is set per case.
class BadgeHero
{
public:
    // A null badge leaves the "Proficiency" entry out altogether, which differs from an entry with
    // an empty path.
    explicit BadgeHero(const char* badge)
    {
        record_.name = "Hero_Badge";
        if (badge)
            record_.files["Proficiency"] = HeroFileEntry{"Proficiency", badge};
        hero_.reset(new HeroProduct(record_));
    }
    HeroProduct& operator*() { return *hero_; }

private:
    // Keep it above hero_: members are destroyed in reverse order, so the record outlives the hero
    // built from it.
    HeroRelatedInfo record_;
    std::unique_ptr<HeroProduct> hero_;
};

TEST_F(ProductModel, ProficiencyBadgePaths)
{
    struct Case
    {
        const char* badge;
        // Several levels share one badge number: 0 to 2 give 1, 3 and 4 give 2, and 5 gives 3.
        int level;
        // Small picks "_S_" and swaps the extension for .png; large picks "_L_" and keeps the
        // extension. At level 5 "prof/foo.tga" becomes "prof/foo_S_3.png" when small.
        bool small;
        const char* expected;
    } cases[] = {
        {"prof/foo.tga", 0, false, "prof/foo_L_1.tga"}, {"prof/foo.tga", 1, false, "prof/foo_L_1.tga"},
        {"prof/foo.tga", 2, false, "prof/foo_L_1.tga"}, {"prof/foo.tga", 3, false, "prof/foo_L_2.tga"},
        {"prof/foo.tga", 4, false, "prof/foo_L_2.tga"}, {"prof/foo.tga", 5, true, "prof/foo_S_3.png"},
        {"a.b/foo.tga", 5, false, "a.b/foo_L_3.tga"},   // the last dot counts
        {"prof/foo.t", 1, true, "prof/foo_S_1.png"},    // a short extension is swapped, not overrun
        {"prof/foo.", 1, true, "prof/foo_S_1.png"},
        {"prof/foo", 1, false, ""},                     // no dot: no badge
        {nullptr, 1, true, ""},
    };
    for (const Case& c : cases) {
        BadgeHero hero(c.badge);
        EXPECT_EQ(c.expected, (*hero).getProficiencyIcon(c.level, c.small)) << (c.badge ? c.badge : "none") << c.level;
    }
}

// Files are found by their whole key, a key set again takes its new path, and the others keep
// theirs; an empty path is still a path.
TEST(ProductAttributes, FoundByWholeKeyAndReplaced)
{
    HeroRelatedInfo record;
    record.name = "Hero_Files";
    record.files["Flash"] = HeroFileEntry{"Flash", "a.swf"};
    // "Flash" is the start of "Flash2", so a lookup that compared just the first characters could
    // return the wrong path for one of them.
    record.files["Flash2"] = HeroFileEntry{"Flash2", "b.swf"};
    record.files["Symbol"] = HeroFileEntry{"Symbol", ""};
    HeroProduct hero(record);
    EXPECT_STREQ("a.swf", hero.getAttribute("Flash"));
    EXPECT_STREQ("b.swf", hero.getAttribute("Flash2"));
    ASSERT_NE(nullptr, hero.getAttribute("Symbol"));
    EXPECT_STREQ("", hero.getAttribute("Symbol"));
    for (const char* missing : {"Flas", "Flash22", "flash", "", "image"})
        EXPECT_EQ(nullptr, hero.getAttribute(missing)) << missing;

    // Longer than the path it replaces, so the stored text has to grow without disturbing the
    // other keys, which are read back below.
    hero.setAttribute("Flash", "a much longer path than before/flash.swf");
    hero.setAttribute("Symbol", "sym.png");
    hero.setAttribute("image", "i.png");
    EXPECT_STREQ("a much longer path than before/flash.swf", hero.getAttribute("Flash"));
    EXPECT_STREQ("b.swf", hero.getAttribute("Flash2"));
    EXPECT_EQ("sym.png", hero.getSymbol());
    EXPECT_STREQ("i.png", hero.getAttribute("image"));
    // An empty path replaces the old one and does not remove the key: the answer is "" and not
    // null.
    hero.setAttribute("Flash", "");
    EXPECT_STREQ("", hero.getAttribute("Flash"));
    EXPECT_STREQ("b.swf", hero.getAttribute("Flash2"));
    EXPECT_STREQ("i.png", hero.getAttribute("image"));
}

// The code patterns as regular expressions, checked against the matcher over every code made of
// up to four of the pieces below behind each start: agreement on the kind and on both parts.
TEST(ProductCode, AgreesWithThePatternsAsRegularExpressions)
{
    const struct
    {
        int kind;
        // The patterns end in \z, not $, because $ would also match before a final line feed. \w
        // covers ASCII letters, digits and the underscore here, as no Unicode option is set, and a
        // dot does not match a line feed.
        const char* pattern;
    } patterns[] = {
        {1, R"(^(Hero_\w+)\.Hero\z)"},
        {2, R"(^aa\.(Hero_\w+)\.(\w+)\z)"},
        {3, R"(^ai\.(.*)\z)"},
        {4, R"(^ext\.Exp_(\w+)_Multi_(\w+)_Days\z)"},
        {5, R"(^ext\.Exp_(\w+)_Multi_(\w+)_Wins\z)"},
        {6, R"(^ext\.MMPoint_(\w+)_Multi_(\w+)_Days\z)"},
        {7, R"(^ext\.MMPoint_(\w+)_Multi_(\w+)_Wins\z)"},
    };
    // Compiled once, because the loop below tries 99,999 codes against these patterns.
    std::vector<std::pair<int, QRegularExpression>> compiled;
    for (const auto& p : patterns)
        compiled.emplace_back(p.kind, QRegularExpression(QString::fromLatin1(p.pattern)));
    // Follows the matcher's rules for the two out parameters: they are written only on a match,
    // and kind 3 leaves second alone.
    const auto expected = [&](const std::string& code, std::string& first, std::string& second) {
        // Decoding as UTF-8 turns an invalid byte into U+FFFD, so the expected icon keys carry the
        // replacement character and not the raw byte.
        const QString text = QString::fromStdString(code);
        for (const auto& p : compiled) {
            const QRegularExpressionMatch m = p.second.match(text);
            if (!m.hasMatch())
                continue;
            if (p.first == 1) {
                first = m.captured(1).toStdString();
                second.clear();
            } else if (p.first == 2) {
                // The groups are swapped on purpose: for "aa.Hero_a._", first is "_" and second is
                // "Hero_a".
                first = m.captured(2).toStdString();
                second = m.captured(1).toStdString();
            } else if (p.first == 3) {
                first = m.captured(1).toStdString();
            } else {
                first = m.captured(1).toStdString();
                second = m.captured(2).toStdString();
            }
            return p.first;
        }
        return 0;
    };
    const std::vector<std::string> starts = {"", "Hero_", "aa.", "aa.Hero_", "ai.", "ext.Exp_", "ext.MMPoint_", "ext.", "Hero"};
    // "\xC3\xA9" is a valid two-byte letter and "\xFF" is not valid UTF-8 anywhere; neither counts
    // as \w. Whole pieces such as "_Multi_" and "_Days" let four steps build a complete card code.
    const std::vector<std::string> pieces = {"a", "_", ".", ".Hero", "_Multi_", "_Days", "_Wins", "\n", "\xC3\xA9", "\xFF"};
    std::vector<std::string> codes = starts;
    std::vector<std::string> last = starts;
    for (int length = 1; length <= 4; ++length) {
        // Each round adds one piece to the codes of the round before: 9 starts become 90, 900,
        // 9,000 and 90,000. With the starts themselves that makes 99,999.
        std::vector<std::string> grown;
        for (const std::string& code : last)
            for (const std::string& piece : pieces)
                grown.push_back(code + piece);
        codes.insert(codes.end(), grown.begin(), grown.end());
        last.swap(grown);
    }
    int matched = 0;
    for (const std::string& code : codes) {
        // Both sides start from the same marker, so an out parameter touched without a match shows
        // up as a difference.
        std::string first = "keep", second = "keep", wantFirst = "keep", wantSecond = "keep";
        const int want = expected(code, wantFirst, wantSecond);
        matched += want != 0;
        ASSERT_EQ(want, parseProductCode(code, first, second)) << code;
        ASSERT_EQ(wantFirst, first) << code;
        ASSERT_EQ(wantSecond, second) << code;
    }
    // Guards against a comparison that agrees because nothing matches. The start "ai." alone gives
    // 1 + 9 + 81 + 729 + 6561 = 7381 codes without a line feed, so the limit leaves ample room.
    EXPECT_GT(matched, 1000);
}

TEST(ProductCode, KindsAndParts)
{
    struct Case
    {
        const char* code;
        int kind;
        // "keep" in either column means that the text put there before the call must still be
        // there.
        const char* first;
        // In "ext.Exp_a_Multi__Multi__Days" the text between "Exp_" and "_Days" is
        // "a_Multi__Multi_". Splitting at the last "_Multi_" would leave second empty, so the
        // split moves back to the one before and gives "a" and "_Multi_".
        const char* second;
    } cases[] = {
        {"Hero_Foo.Hero", 1, "Hero_Foo", ""},
        {"aa.Hero_Foo.bar", 2, "bar", "Hero_Foo"},
        {"ai.ic_a", 3, "ic_a", "keep"},
        {"ai.", 3, "", "keep"},
        {"ext.Exp_2_Multi_3_Days", 4, "2", "3"},
        {"ext.Exp_2_Multi_10_Wins", 5, "2", "10"},
        {"ext.MMPoint_15_Multi_1_Days", 6, "15", "1"},
        {"ext.MMPoint_15_Multi_1_Wins", 7, "15", "1"},
        {"Hero_Foo.Hero\n", 0, "keep", "keep"},
        {"xHero_Foo.Hero", 0, "keep", "keep"},
        {"aa.Foo.bar", 0, "keep", "keep"},
        {"aa.Hero_Foo.bar.baz", 0, "keep", "keep"},
        {"Hero_F-o.Hero", 0, "keep", "keep"},
        {"ext.Exp_2_Multi_3_Hours", 0, "keep", "keep"},
        {"", 0, "keep", "keep"},
        // The first group takes the last "_Multi_" that leaves the second one a character.
        {"ext.Exp_a_Multi_b_Multi_c_Days", 4, "a_Multi_b", "c"},
        {"ext.Exp_a_Multi__Multi__Days", 4, "a", "_Multi_"},
        {"ext.MMPoint___Multi___Wins", 7, "_", "_"},
        {"ext.MMPoint__Multi___Wins", 0, "keep", "keep"},
        {"ext.Exp__Multi__Days", 0, "keep", "keep"},
        {"ext.Exp_a_Multi__Days", 0, "keep", "keep"},
        {"ext.Exp_Days", 0, "keep", "keep"},
        {"ext.Exp_a.b_Multi_c_Days", 0, "keep", "keep"},
        {"ext.Exp_2_Multi_3_Days\n", 0, "keep", "keep"},
        {"ext.MMPoint_2_Multi_3_Wins_Days", 6, "2", "3_Wins"},
        {"ext.Mmpoint_2_Multi_3_Days", 0, "keep", "keep"},
        {"Hero_.Hero", 0, "keep", "keep"},
        {"Hero__.Hero", 1, "Hero__", ""},
        {"Hero_a.Hero.Hero", 0, "keep", "keep"},
        {"Hero_\xC3\xA9.Hero", 0, "keep", "keep"},
        {"hero_a.Hero", 0, "keep", "keep"},
        {"aa.Hero_.bar", 0, "keep", "keep"},
        {"aa.Hero_a.", 0, "keep", "keep"},
        {"aa.Hero_a._", 2, "_", "Hero_a"},
        {"aa.Hero_a.b c", 0, "keep", "keep"},
        {"aa.Hero_a.b\n", 0, "keep", "keep"},
        // An icon key is any text but a line feed, read as UTF-8.
        {"ai.a\rb c.d", 3, "a\rb c.d", "keep"},
        {"ai.a\nb", 0, "keep", "keep"},
        {"ai.\n", 0, "keep", "keep"},
        {"ai.\xE5\xA4\xB4\xE5\x83\x8F", 3, "\xE5\xA4\xB4\xE5\x83\x8F", "keep"},
        {"ai.\xEF\xBB\xBFx", 3, "\xEF\xBB\xBFx", "keep"},
        {"ai.a\xFF" "b", 3, "a\xEF\xBF\xBD" "b", "keep"},
        {"ai.\xED\xA0\x80", 3, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "keep"},
        {"Ai.x", 0, "keep", "keep"},
    };
    for (const Case& c : cases) {
        std::string first = "keep";
        std::string second = "keep";
        EXPECT_EQ(c.kind, parseProductCode(c.code, first, second)) << c.code;
        // Invalid bytes come back as the three bytes of U+FFFD, so first may be longer than the
        // text in the code: "\xED\xA0\x80" grows from three bytes to nine.
        EXPECT_EQ(c.first, first) << c.code;
        EXPECT_EQ(c.second, second) << c.code;
    }
}

} // namespace
