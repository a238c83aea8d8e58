/*
 * Writes the game data that product lists load, returns those products to a known state before
 * each test, and records what crosses the message bus. A suite picks its hero, icon and artifact
 * sets first, because the first resetProducts writes the files and fixes the choice for the rest
 * of the program. After that, only the mutable state of the products is reset. StoreFixture builds
 * on this with its own store, a queue standing for the GUI thread that tests empty through drain,
 * and fake services whose answers a test can switch.
 */
#include "StoreTestSupport.h"

#include <boost/asio/io_service.hpp>
#include <boost/asio/strand.hpp>
#include <boost/thread/thread.hpp>
#include <cstdio>
#include <sstream>

#include "../../DataResLoader/GameDataTestEnv.h"
#include "Controllers/UISignals.h"
#include "DataPool/LogicState.h"
#include "Msg/StoreRequest.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"
#include "Products/StoreSignals.h"
#include "UILogic.h"

namespace storetest {

namespace {

// Heroes: Hero_Foo with four skins listed out of order (the chain sorts them base, cat, bar, dog),
// Hero_Bar without skins, Hero_Far whose order has no slot. Icons at orders 1 and 3, one below 0
// and one above the slot range (whose key is also a hero's key). Artifacts that products require.
const char* const kHeroes = R"(<hero_related>
  <hero name="Hero_Foo" id="101" orderNo="2" date="20200101" heroType="3" client="foo_client" artifact="2|501,3|999,1"
        attri="10|20|30" nickname="Fo|Foo" ChnName="Foo" official="yes" religion="7" spellName="spell" desc="D" desc1="D1">
    <file key="Symbol" path="sym/foo.png"/><file key="Proficiency" path="prof/foo.tga"/>
    <skill id="1"><file id="1" path="s1.png" name="One" desc="first"/><file id="4" path="s4.png" name="Four"/><file id="5" path="s5.png"/></skill>
    <skin name="bar" id="1012" order="2" cn="FooBar"><file key="Skin_Preview_Hover" path="bar_hover.png"/></skin>
    <skin name="base" id="1010" order="0" cn="FooBase" alpha="a0"><file key="Skin_Preview_Hover" path="base_hover.png"/><file key="Background" path="base_bg.png"/><file key="Flash" path="base.swf"/><file key="Stats_Background" path="base_stats.png"/></skin>
    <skin name="cat" id="1011" order="1" cn="FooCat"/>
    <skin name="dog" id="1013" order="3" cn="FooDog"/>
  </hero>
  <hero name="Hero_Bar" id="102" orderNo="5" client="bar_client" ChnName="Bar"/>
  <hero name="Hero_Far" id="103" orderNo="70000" ChnName="Far"><skin name="far0" id="1030" order="0" cn="FarBase"/></hero>
</hero_related>)";

// Ids are not unique across kinds: ic_e has id 101, as Hero_Foo does. ic_b has the negative id -1,
// and ic_c, Hero_Bar and ic_e have orders without a slot, so resetProducts looks them up by key.
const char* const kIcons = R"(<account_icon>
  <icon name="ic_a" id="11" orderNo="1" type="0" path="icons/a.png" ChnName="A"/>
  <icon name="ic_b" id="-1" orderNo="3" type="1" path="icons/b.png" ChnName="B"/>
  <icon name="ic_c" id="13" orderNo="-5" type="1" path="icons/c.png" ChnName="C"/>
  <icon name="Hero_Bar" id="14" orderNo="70000" type="2" path="icons/d.png" ChnName="D"/>
  <icon name="ic_e" id="101" orderNo="70001" type="0" path="icons/e.png" ChnName="E"/>
</account_icon>)";

// Hero_Foo requires 501, which is defined here, and 999, which no artifact set defines, so one of
// its requirements has no artifact behind it.
const char* const kArtifacts = R"(<ArtifactXml>
  <Artifact id="501" order="1" type="2" name="Relic" small="s501.png" large="l501.png" story="old"/>
  <Artifact id="502" order="2" type="3" name="Shard" small="s502.png" large="l502.png"/>
</ArtifactXml>)";

// Messager 0 is the one product that resetProduct leaves owned.
const char* const kMessagers = R"(<MessagerXml>
  <Messager id="0" order="1" image="m0.png" name="Pigeon"/>
  <Messager id="12" order="2" image="m12.png" name="Raven"/>
</MessagerXml>)";

const char* const kAdditionalCards = R"(<double_card><card id="21" type="1" orderNo="1" path="dc.png" ChnName="Double"/></double_card>)";

// Each card points at another product in a different way: 31 by the key of a hero, 33 by the id of
// the skin cat, 34 by the id of ic_a, 35 by the id of the double card. Card 32 points at nothing
// that exists.
const char* const kExperienceCards = R"(<trial_card>
  <card id="31" type="1" orderNo="1" value="5" orginalID="Hero_Bar"/>
  <card id="32" type="0" orderNo="2" value="3" orginalID="nothing"/>
  <card id="33" type="2" orderNo="3" value="7" orginalID="1011"/>
  <card id="34" type="9" orderNo="4" value="2" orginalID="11"/>
  <card id="35" type="0" orderNo="5" value="1" orginalID="21"/>
</trial_card>)";

// Icon_D01 to Icon_D23: kind i % 2, so every odd icon is a privilege icon; dates fall with i in
// steps of 100, but icons 3k and 3k + 1 share one date.
std::string decorationIcons()
{
    std::ostringstream out;
    out << "<account_icon>\n";
    for (int i = 1; i <= 23; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "Icon_D%02d", i);
        // Icon 3 gets 19700 and icon 4 steps back to 3 and gets 19700 too, while icon 5 gets
        // 19500. Icon 1 is exempt and keeps 19900, since stepping back would give it the date of a
        // nonexistent icon 0.
        const int date = 20000 - 100 * (i % 3 == 1 && i > 1 ? i - 1 : i);
        out << "  <icon name=\"" << key << "\" id=\"" << 300 + i << "\" orderNo=\"" << i << "\" type=\"" << i % 2
            << "\" date=\"" << date << "\" path=\"icons/d" << i << ".png\" ChnName=\"" << key << "\"/>\n";
    }
    out << "</account_icon>";
    return out.str();
}

// The hero pick screens' heroes after the three above, so that a strip, a list panel and the
// banned board have pages to fill: 20 more heroes whose orders take no slot (the three above keep
// theirs), roles cycling over the eight bits and pairs of them, mythology 0 to 8, each with a
// default skin. Hero_Ax and Hero_Axe have keys one inside the other.
std::string pickingHeroes()
{
    std::ostringstream more;
    for (int i = 0; i < 20; ++i) {
        // Ids run from 104 to 123, after the three fixed heroes. The skin ids are ten times that,
        // 1040 to 1230, and so stay clear of 1010 to 1013 and 1030.
        const int id = 104 + i;
        char key[16];
        std::snprintf(key, sizeof key, "Hero_P%02d", i + 4);
        // The first two keys are replaced by the nested pair, so the numbered ones start at
        // Hero_P06.
        const std::string name = i == 0 ? "Hero_Ax" : i == 1 ? "Hero_Axe" : key;
        // Even i gives one bit and odd i two, the second wrapping round: i = 6 gives 64, and i = 5
        // gives bits 5 and 0, which is 33.
        const int roles = i % 2 ? (1 << (i % 8)) | (1 << ((i + 3) % 8)) : 1 << (i % 8);
        more << "  <hero name=\"" << name << "\" id=\"" << id << "\" orderNo=\"" << 70001 + i << "\" heroType=\"" << roles
             << "\" religion=\"" << i % 9 << "\" official=\"T" << id << "\" ChnName=\"" << name << "\">"
             << "<skin name=\"" << name << "_base\" id=\"" << id * 10 << "\" order=\"0\" cn=\"" << name << "\"/></hero>\n";
    }
    return more.str();
}

// The store screens' heroes, Hero_S01 to Hero_S20 (ids 201 to 220, orders 11 to 30): one role bit
// each (bit (i - 1) % 8), religion (i - 1) % 3 + 1 but none for every fifth, spell names running
// against the order, and a default skin with two more (orders 1 and 2, dates rising with i).
std::string screenHeroes()
{
    // One name for each pass of the loop below; raising the loop's limit needs more names here.
    static const char* const names[] = {"Amber", "Basil", "Cedar", "Dune", "Ember", "Fern", "Gale",
                                        "Holly", "Iris", "Jade", "Kite", "Lark", "Moss", "Nettle",
                                        "Onyx", "Pike", "Quill", "Reed", "Sage", "Thorn"};
    std::ostringstream out;
    for (int i = 1; i <= 20; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "Hero_S%02d", i);
        const std::string name = names[i - 1];
        // Hero_S01 has order 11 and the spell name yspell, Hero_S20 order 30 and fspell, so
        // sorting by spell name reverses the sort by order. Hero_S07 gets role bit 6, which is 64.
        out << "<hero name=\"" << key << "\" id=\"" << 200 + i << "\" orderNo=\"" << 10 + i << "\" heroType=\""
            << (1 << ((i - 1) % 8)) << "\" spellName=\"" << char('z' - i) << "spell\" ChnName=\"" << name << "\"";
        // Heroes 5, 10, 15 and 20 have no religion attribute at all, which covers the absent case
        // as opposed to a zero.
        if (i % 5 != 0)
            out << " religion=\"" << (i - 1) % 3 + 1 << "\"";
        out << ">";
        // The default skin has an empty suffix and so displays under the hero's own name.
        const char* const looks[] = {"", " Dawn", " Dusk"};
        // Ids and dates leave ten numbers per hero for three skins, so they never overlap: hero 1
        // has skins 2010 to 2012, hero 2 starts at 2020. The alpha letter moves by 7 per hero and
        // wraps at 26, so it follows neither ids nor dates: hero 7's third skin gets z2, hero 8's
        // first e0.
        for (int k = 0; k < 3; ++k)
            out << "<skin name=\"" << name << k << "\" id=\"" << 2000 + i * 10 + k << "\" order=\"" << k
                << "\" date=\"" << 20200000 + i * 10 + k << "\" alpha=\"" << char('a' + (i * 7 + k) % 26) << k
                << "\" cn=\"" << name << looks[k] << "\"><file key=\"Skin_Preview_Hover\" path=\"" << name << k
                << ".png\"/></skin>";
        out << "</hero>\n";
    }
    return out.str();
}

// Products outlive a single test, so whatever a test may have changed is cleared here. Messager 0
// comes back as owned, all others as not owned.
void resetProduct(IProduct* product)
{
    product->reset();
    product->setOwned(product->productType() == ProductTypeMessager && product->id() == "0");
    product->setPrivilege(false);
    product->setGranted(false);
    product->setBanned(false);
    product->setHeldCount(0);
}

template <class List>
void resetList(List* list)
{
    for (IProduct* product : *list) {
        // A list may hold null entries, which are skipped.
        if (product)
            resetProduct(product);
    }
}

// Makes a null string visible in a journal line and distinct from an empty one; a null char
// pointer must not be streamed.
std::string text(const char* value)
{
    return value ? value : "(null)";
}

} // namespace

namespace {
HeroSet chosenSet = HeroSet::StoreScreens;
IconSet chosenIcons = IconSet::Store;
// Turns true with the first writeGameData and stays so; from then on the choices around it may be
// repeated but not changed.
bool written = false;
ArtifactSet chosenArtifacts = ArtifactSet::Store;

// The profile screens' artifacts: every category, 1 and 2 twice, and 9 outside the named ones.
// Their orders follow the store's two in text order as well as in number order.
const char* const kProfileArtifacts = R"(
  <Artifact id="601" order="30" type="1" name="Aries" small="s601.png" large="l601.png" story="ram"/>
  <Artifact id="602" order="31" type="1" name="Taurus" small="s602.png" large="l602.png"/>
  <Artifact id="603" order="32" type="2" name="Aegis" small="s603.png" large="l603.png"/>
  <Artifact id="604" order="33" type="3" name="Gungnir" small="s604.png" large="l604.png"/>
  <Artifact id="605" order="34" type="4" name="Ankh" small="s605.png" large="l605.png"/>
  <Artifact id="606" order="35" type="5" name="Grail" small="s606.png" large="l606.png"/>
  <Artifact id="607" order="36" type="6" name="Orb" small="s607.png" large="l607.png"/>
  <Artifact id="608" order="37" type="9" name="Stray" small="s608.png" large="l608.png"/>
  <Artifact id="609" order="38" type="1" name="Gemini" small="s609.png" large="l609.png"/>
  <Artifact id="610" order="39" type="2" name="Trident" small="s610.png" large="l610.png"/>
  <Artifact id="611" order="40" type="3" name="Mjolnir" small="s611.png" large="l611.png"/>
  <Artifact id="612" order="41" type="4" name="Scarab" small="s612.png" large="l612.png"/>
)";

// What the profile screens' heroes need: met, two partial ones to sort, an empty list, one to own
// and one more partial one.
const char* const kProfileRequirements[][2] = {
    {"Hero_S01", "2|601,3|602,3"}, {"Hero_S02", "2|603,9|604,9"}, {"Hero_S03", "2|605,9|606,9"},
    {"Hero_S04", "0|"},            {"Hero_S05", "1|601,1"},       {"Hero_S06", "1|607,2"},
};
} // namespace

// Call before the first fixture's SetUp. Asking again for the set already in use is fine, so each
// suite can state its need; asking for another ends the program, since going on would test against
// the wrong data.
void useIconSet(IconSet set)
{
    if (written && set != chosenIcons) {
        std::fprintf(stderr, "storetest: the icon set is fixed once the section is written; run the suites apart\n");
        std::abort();
    }
    chosenIcons = set;
}

// The choice reaches beyond the artifact file: the Profile set also adds artifact requirements to
// the heroes Hero_S01 to Hero_S06.
void useArtifactSet(ArtifactSet set)
{
    if (written && set != chosenArtifacts) {
        std::fprintf(stderr, "storetest: the artifact set is fixed once the section is written; run the suites apart\n");
        std::abort();
    }
    chosenArtifacts = set;
}

void useHeroSet(HeroSet set)
{
    // The catalogue is read once per program, so a second set cannot replace the first.
    if (written && set != chosenSet) {
        std::fprintf(stderr, "storetest: the hero set is fixed once the section is written; run the suites apart\n");
        std::abort();
    }
    chosenSet = set;
}

void writeGameData()
{
    if (written)
        return;
    written = true;
    using gamedatatest::sectionFile;
    using gamedatatest::writeFile;
    std::string heroes = kHeroes;
    // The extra heroes go just before the last closing tag, so the document stays well formed and
    // the three fixed heroes come first in either set. Without that tag, insert would throw.
    heroes.insert(heroes.rfind("</hero_related>"), chosenSet == HeroSet::Picking ? pickingHeroes() : screenHeroes());
    std::string artifacts = kArtifacts;
    if (chosenArtifacts == ArtifactSet::Profile) {
        artifacts.insert(artifacts.rfind("</ArtifactXml>"), kProfileArtifacts);
        for (const auto& need : kProfileRequirements) {
            // The closing quote is part of the search text, so a key cannot match as the start of
            // a longer one. Hero_S05 then reads name="Hero_S05" artifact="1|601,1".
            const std::string name = std::string("name=\"") + need[0] + "\"";
            const std::size_t at = heroes.find(name);
            // With the Picking set there are no Hero_S heroes, so nothing is found and the
            // requirement is dropped.
            if (at != std::string::npos)
                heroes.insert(at + name.size(), std::string(" artifact=\"") + need[1] + "\"");
        }
    }
    writeFile(sectionFile("hero_related.xml"), heroes);
    // The decoration icons replace the store's icons, whereas the extra heroes and artifacts are
    // added to the fixed ones.
    writeFile(sectionFile("account_icon.xml"), chosenIcons == IconSet::Decorations ? decorationIcons() : kIcons);
    writeFile(sectionFile("artifact.xml"), artifacts);
    writeFile(sectionFile("messager.xml"), kMessagers);
    writeFile(sectionFile("double_card.xml"), kAdditionalCards);
    writeFile(sectionFile("trial_card.xml"), kExperienceCards);
}

void resetProducts()
{
    // Must come before the first instance() call below, so the lists find these files when they
    // load.
    writeGameData();
    resetList(HeroProducts::instance());
    // Proficiency and skins hang off the hero and are not covered by resetList, so each hero's
    // chain is walked from its default skin.
    for (IProduct* hero : *HeroProducts::instance()) {
        *static_cast<HeroProduct*>(hero)->getProficiencyInfo() = HeroProfStructure();
        for (SkinProduct* skin = static_cast<HeroProduct*>(hero)->defaultSkin(); skin; skin = skin->nextSkin())
            resetProduct(skin);
    }
    resetList(IconProducts::instance());
    // Icons whose order gives them no slot are reached only by key.
    for (const char* key : {"ic_c", "Hero_Bar", "ic_e"}) {
        // The lookup finds nothing when the decoration icons are in use, as these three keys
        // belong to the store's set. Hero_Bar here is the icon of that key, not the hero.
        if (IProduct* icon = IconProducts::instance()->findByKey(key))
            resetProduct(icon);
    }
    resetList(Artifacts::instance());
    resetList(Messagers::instance());
    resetList(AdditionalCardProducts::instance());
    resetList(ExperienceCardProducts::instance());
}

// Each signal becomes one text line in the order it is heard, with arguments in brackets and no
// quotes: buying id 11 in currency 1 and category 3 reads RequestPurchase(1,11,3). Tests compare
// these lines literally, so a change of format breaks them. The handlers hold a pointer to this
// journal, which therefore must stay where it was built.
Journal::Journal()
{
    using namespace Msg::StoreRequest;
    auto add = [this](const std::string& line) { seen.push_back(line); };
    connections_.emplace_back(RequestStoreData.connect([add](int first, int category, const char* account) {
        std::ostringstream s;
        s << "RequestStoreData(" << first << "," << category << "," << text(account) << ")";
        add(s.str());
    }));
    connections_.emplace_back(RequestFreeHeroes.connect([add]() { add("RequestFreeHeroes"); }));
    connections_.emplace_back(RequestAllGoods.connect([add]() { add("RequestAllGoods"); }));
    connections_.emplace_back(RequestPurchase.connect([add](int currency, const char* id, int category) {
        std::ostringstream s;
        s << "RequestPurchase(" << currency << "," << text(id) << "," << category << ")";
        add(s.str());
    }));
    connections_.emplace_back(RequestBuyGoods.connect([add](int currency, int id, int count) {
        std::ostringstream s;
        s << "RequestBuyGoods(" << currency << "," << id << "," << count << ")";
        add(s.str());
    }));
    connections_.emplace_back(ExchangeProduct.connect(
        [add](unsigned long id) { add("ExchangeProduct(" + std::to_string(id) + ")"); }));
    connections_.emplace_back(SendArtifactRequest.connect(
        [add](const std::string& id, int number, const std::string& receiver) {
            add("SendArtifactRequest(" + id + "," + std::to_string(number) + "," + receiver + ")");
        }));
    connections_.emplace_back(
        UiReceivePurchase.connect([add](int result) { add("UiReceivePurchase(" + std::to_string(result) + ")"); }));
    connections_.emplace_back(StoreDataChangedSignal.connect([add]() { add("StoreDataChanged"); }));
    connections_.emplace_back(BalanceChangedSignal.connect([add]() { add("BalanceChanged"); }));
    // Connected without a receiver object, so Qt will not drop the handler when the journal dies.
    // The handle is kept for the destructor.
    popup_ = QObject::connect(UISignals::instance(), &UISignals::showGeneralPopupSig,
                              [add](const int& type, const QString& message) {
                                  add("popup(" + std::to_string(type) + "," + message.toStdString() + ")");
                              });
    artifactPages_ = QObject::connect(UISignals::instance(), &UISignals::updateAtrfactPagesSig,
                                      [add](boost::shared_ptr<void> what) {
                                          // The payload is untyped and taken to be a std::string;
                                          // a sender passing another type would break this cast.
                                          // An empty pointer is logged as (null).
                                          const auto* id = static_cast<const std::string*>(what.get());
                                          add("updateArtifactPages(" + (id ? *id : std::string("(null)")) + ")");
                                      });
}

// Without this, UISignals, which lives on, would call handlers that write to a destroyed journal.
Journal::~Journal()
{
    QObject::disconnect(popup_);
    QObject::disconnect(artifactPages_);
}

// The returned functions point back at this object, so it must outlive the store that receives
// them. They read the presence flags on each call, which lets a test switch a service off after
// SetUp.
StoreServiceLinks FakeServices::links()
{
    StoreServiceLinks links;
    links.useIcon = [this](const std::string& key) {
        // A refused icon is not recorded, so iconsPutInUse lists only those accepted.
        if (!personalInfoPresent)
            return false;
        iconsPutInUse.push_back(key);
        return true;
    };
    links.personalItems = [this](std::vector<boost::shared_ptr<Data::DoubleIconFlag>>& out) {
        if (!personalInfoPresent)
            return false;
        // Copies the list but shares the items, so a change made through the store shows up in the
        // test's own items.
        out = items;
        return true;
    };
    links.privilegeData = [this](Data::ZuIdentifier& out) {
        if (!privilegePresent)
            return false;
        out = identity;
        return true;
    };
    return links;
}

void StoreFixture::SetUp()
{
    resetProducts();
    DataPool::LogicState::allocateRecords();
    DataPool::LogicState::chatState_->accountId = "4711";
    // A UI dispatcher and this thread as the GUI thread; no UI services, so the store under test
    // is the only one listening on the bus.
    UiDispatcher::strand.reset();
    // The strand and the work object refer to the service, so leftovers of both go before the
    // service is replaced.
    UiDispatcher::work.reset();
    UiDispatcher::service.reset(new boost::asio::io_service());
    // Keeps the service from stopping when its queue runs empty. Once stopped, poll_one would
    // return 0 without running anything posted later, and drain would miss it.
    UiDispatcher::work.reset(new boost::asio::io_service::work(*UiDispatcher::service));
    UiDispatcher::strand.reset(new boost::asio::io_service::strand(*UiDispatcher::service));
    SingletonT<UILogic>::create();
    // The thread running the test counts as the GUI thread, so handlers run by drain are on the
    // thread UILogic expects.
    SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());
    store.reset(new StoreDataService());
    store->setServiceLinks(services.links());
    journal.reset(new Journal());
}

void StoreFixture::TearDown()
{
    // The journal and the store go first, so handlers still queued run in drain with neither of
    // them present. Draining has to precede the release of UILogic and the service, which those
    // handlers may use.
    journal.reset();
    store.reset();
    drain();
    SingletonT<UILogic>::destroy();
    UiDispatcher::strand.reset();
    UiDispatcher::work.reset();
    UiDispatcher::service.reset();
    DataPool::LogicState::releaseSessionRecords();
}

// Runs every handler that is ready, including those posted by handlers it has just run, and never
// waits. The count lets a caller tell an idle queue from a busy one; without a service it is 0.
int StoreFixture::drain()
{
    int count = 0;
    while (UiDispatcher::service && UiDispatcher::service->poll_one())
        ++count;
    return count;
}

} // namespace storetest
