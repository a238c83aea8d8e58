/*
 * Turns the game-data sections into product objects and keeps them findable by text key. Each
 * instance() runs load(), which creates the products, places them in products_ and enters them in
 * the index that findByKey() reads. Hero, artifact, messager and card lists are plain sequences,
 * while skin and icon lists are slot arrays indexed by order number and may contain nulls. Skins
 * depend on heroes, so their load fetches the hero list first and then links each hero's skins
 * into a chain. Store entries arrive later and change the products found through the index.
 */
#include "Products/ProductLists.h"

#include <algorithm>
#include <cstdlib>
#include <log4cxx/logger.h>

#include "Data/UserHeroProficiency.h"
#include "DataResLoader/GameDataConfig.h"
#include "Products/AdditionalCardProduct.h"
#include "Products/Artifact.h"
#include "Products/ExperienceCardProduct.h"
#include "Products/HeroProduct.h"
#include "Products/IconProduct.h"
#include "Products/Messager.h"
#include "Products/SkinProduct.h"

namespace {

log4cxx::LoggerPtr productListsLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("ProductLists");
    return l;
}

// The list is made on the first call, then loaded; loading after construction lets a product that
// looks other products up during the load (experience cards) reach this list without recursion.
template <class List>
List* loadedInstance()
{
    static List list;
    list.load();
    return &list;
}

// A section's records, or null when the section did not load or holds none.
template <class Record>
const std::map<std::string, Record>* sectionRecords(GameDataSection<Record>& section)
{
    if (!section.finished() || section.records.empty())
        return nullptr;
    return &section.records;
}

// An order number that may index a slot, or -1 (with a warning) when it may not.
int slotOf(const std::string& orderText, const char* what, const std::string& key)
{
    // Text without a leading number reads as 0 and takes slot 0. The upper limit matters because
    // the largest order sets the size of the slot array.
    const long order = std::atol(orderText.c_str());
    if (order < 0 || order > MaxProductSlotOrder) {
        LOG4CXX_WARN(productListsLogger(),
                     what << " " << key << ": order " << orderText << " is outside 0-" << MaxProductSlotOrder
                          << ", it gets no slot");
        return -1;
    }
    return static_cast<int>(order);
}

// By order, equal orders in record order. A hero has a handful of skins: sorting them by insertion
// takes no buffer, which a stable sort would allocate for every hero.
void sortChain(std::vector<SkinProduct*>& chain)
{
    // The comparison is strict, so an equal element is never moved past an earlier one; with <=
    // equal orders would swap.
    const auto before = [](const SkinProduct* a, const SkinProduct* b) { return a->order() < b->order(); };
    if (chain.size() > 32) {
        std::stable_sort(chain.begin(), chain.end(), before);
        return;
    }
    // Larger elements shift right until the skin fits: orders 2, 0, 1 become 0, 2, 1 and then 0,
    // 1, 2.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        SkinProduct* skin = chain[i];
        std::size_t j = i;
        for (; j > 0 && before(skin, chain[j - 1]); --j)
            chain[j] = chain[j - 1];
        chain[j] = skin;
    }
}

} // namespace

HeroProducts* HeroProducts::instance()
{
    return loadedInstance<HeroProducts>();
}

void HeroProducts::load()
{
    if (loaded_)
        return;
    // The flag is set before the section is read. A nested instance() call during the load
    // therefore returns instead of loading again, and a section that is empty or not finished at
    // this first call leaves the list empty from then on. The other load() methods follow the same
    // pattern.
    loaded_ = true;
    const auto* records = sectionRecords(g_gameDataConfig.getHeroRelated());
    if (!records)
        return;
    products_.reserve(records->size());
    // Three index entries are planned per hero, one for each of the setIndexEntry() calls below.
    reserve(records->size(), 3 * records->size());
    for (const auto& record : *records) {
        HeroProduct* hero = keep(new HeroProduct(record.second));
        products_.push_back(hero);
        setIndexEntry(record.first, hero);
        setIndexEntry(record.second.id, hero);
        setIndexEntry(record.second.client, hero);
    }
}

void HeroProducts::applyStoreEntry(const StoreEntry& entry)
{
    // An entry without a key, or with one that no hero has, is ignored.
    if (!entry.key)
        return;
    if (IProduct* product = findByKey(entry.key))
        product->applyStoreEntry(entry);
}

void HeroProducts::applyProficiency(const boost::shared_ptr<void>& record)
{
    // The type is erased in the signature, so the caller must pass a Data::UserHeroProficiency;
    // the cast can't check it. A null record changes nothing.
    const auto* proficiency = static_cast<const Data::UserHeroProficiency*>(record.get());
    if (!proficiency)
        return;
    for (const Data::HeroProficiencyEntry& entry : proficiency->heroes) {
        // Heroes the record doesn't mention keep their earlier values, and entries for unknown
        // heroes are skipped.
        auto* hero = static_cast<HeroProduct*>(findByKey(entry.hero));
        if (!hero)
            continue;
        HeroProfStructure* info = hero->getProficiencyInfo();
        info->level = entry.level;
        info->upperBound = entry.upperBound;
        info->lowerBound = entry.lowerBound;
        info->proficiency = entry.proficiency;
    }
}

SkinProducts* SkinProducts::instance()
{
    return loadedInstance<SkinProducts>();
}

void SkinProducts::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    // Heroes must exist before the loop below, which attaches default skins to them and gives each
    // skin its hero.
    HeroProducts* heroes = HeroProducts::instance();
    const auto* records = sectionRecords(g_gameDataConfig.getHeroRelated());
    if (!records)
        return;
    // The slots are worked out in a pass of their own because the array needs the largest one
    // before anything is placed. It also keeps the warning to one per record.
    std::vector<int> recordSlots;
    recordSlots.reserve(records->size());
    for (const auto& record : *records)
        recordSlots.push_back(slotOf(record.second.orderNo, "hero", record.first));
    // Orders 0 and 3 give four slots, with 1 and 2 left null. If all orders were rejected the
    // maximum is -1 and the array is empty. The maximum exists because sectionRecords() returns
    // null for an empty section.
    products_.assign(static_cast<std::size_t>(*std::max_element(recordSlots.begin(), recordSlots.end()) + 1), nullptr);

    std::size_t skinCount = 0;
    for (const auto& record : *records)
        skinCount += record.second.skins.size();
    reserve(skinCount, skinCount);

    std::vector<SkinProduct*> chain;
    std::size_t recordIndex = 0;
    for (const auto& record : *records) {
        // recordSlots was filled in the same map order, so the index must advance once per record,
        // whatever happens to the skins.
        const int slot = recordSlots[recordIndex++];
        auto* hero = static_cast<HeroProduct*>(heroes->findByKey(record.first));
        chain.clear();
        for (const auto& skinRecord : record.second.skins) {
            SkinProduct* skin = keep(new SkinProduct(skinRecord.second));
            // Order 0 marks the default skin. It is indexed under the hero's section key instead
            // of its own id, which makes that key the entry to the whole chain; other skins are
            // indexed by id.
            if (skin->order() != 0) {
                setIndexEntry(skin->id(), skin);
            } else if (hero) {
                hero->setDefaultSkin(skin);
                // A hero whose order was rejected gets no slot, but its default skin is still
                // found through the index.
                if (slot >= 0)
                    products_[static_cast<std::size_t>(slot)] = skin;
                setIndexEntry(record.first, skin);
            }
            skin->setHero(hero);
            chain.push_back(skin);
        }
        // Equal orders keep their record order.
        sortChain(chain);
        // Linking must follow the sort. Orders 0, 1, 2 become 0 -> 1 -> 2, so a walk from the
        // default skin reaches the skins with higher orders.
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            chain[i]->setNextSkin(chain[i + 1]);
    }
}

void SkinProducts::applyStoreEntry(const StoreEntry& entry)
{
    if (!entry.heroKey || !entry.key)
        return;
    // The hero key leads to the default skin, and the entry's own key is then compared along the
    // chain. The first match takes the entry; without a match nothing changes.
    auto* skin = static_cast<SkinProduct*>(findByKey(entry.heroKey));
    for (; skin; skin = skin->nextSkin()) {
        if (skin->key() == entry.key) {
            skin->applyStoreEntry(entry);
            return;
        }
    }
}

int SkinProducts::ownedCount() const
{
    int count = 0;
    for (const IProduct* slot : products_) {
        // Each slot is the head of one hero's chain, and a null slot simply ends the inner loop at
        // once. Skins of a hero without a slot are not reached.
        for (auto* skin = static_cast<const SkinProduct*>(slot); skin; skin = skin->nextSkin()) {
            if (!skin->isDefault() && skin->isOwned())
                ++count;
        }
    }
    return count;
}

IconProducts* IconProducts::instance()
{
    return loadedInstance<IconProducts>();
}

void IconProducts::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    const auto* records = sectionRecords(g_gameDataConfig.getAccountIcons());
    if (!records)
        return;
    std::vector<int> recordSlots;
    recordSlots.reserve(records->size());
    for (const auto& record : *records)
        recordSlots.push_back(slotOf(record.second.orderNo, "icon", record.first));
    // Sized as for the skins: the largest accepted order plus one, or zero slots when none was
    // accepted.
    products_.assign(static_cast<std::size_t>(*std::max_element(recordSlots.begin(), recordSlots.end()) + 1), nullptr);
    reserve(records->size(), 2 * records->size());
    std::size_t recordIndex = 0;
    for (const auto& record : *records) {
        IconProduct* icon = keep(new IconProduct(record.second));
        const int slot = recordSlots[recordIndex++];
        // When two icons share an order, the later record takes the slot. An icon that has no slot
        // is still entered in the index below.
        if (slot >= 0)
            products_[static_cast<std::size_t>(slot)] = icon;
        setIndexEntry(icon->id(), icon);
        setIndexEntry(icon->key(), icon);
    }
}

void IconProducts::applyStoreEntry(const StoreEntry& entry)
{
    if (!entry.key)
        return;
    if (IProduct* product = findByKey(entry.key))
        product->applyStoreEntry(entry);
}

int IconProducts::ownedCount() const
{
    int count = 0;
    for (const IProduct* icon : products_) {
        // Gaps between order numbers are null. An icon that is both owned and a privilege counts
        // once.
        if (icon && (icon->isOwned() || icon->isPrivilege()))
            ++count;
    }
    return count;
}

Artifacts* Artifacts::instance()
{
    return loadedInstance<Artifacts>();
}

void Artifacts::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    const auto* records = sectionRecords(g_gameDataConfig.getArtifacts());
    if (!records)
        return;
    products_.reserve(records->size());
    for (const auto& record : *records) {
        Artifact* artifact = keep(new Artifact(record.second));
        products_.push_back(artifact);
        // Both id and key lead to the same artifact, so store entries, which carry an id, and
        // lookups by key meet on one object.
        setIndexEntry(artifact->id(), artifact);
        setIndexEntry(artifact->key(), artifact);
    }
}

void Artifacts::applyStoreEntry(const StoreEntry& entry)
{
    if (!entry.id)
        return;
    if (IProduct* product = findByKey(entry.id))
        product->setHeldCount(entry.count);
}

int Artifacts::ownedCount() const
{
    int count = 0;
    for (const IProduct* artifact : products_) {
        // Owned artifacts held 3 and 2 times give 5, not 2; the count of one that isn't owned is
        // left out.
        if (artifact && artifact->isOwned())
            count += artifact->heldCount();
    }
    return count;
}

void Artifacts::collectByType(int value, std::vector<IProduct*>& out) const
{
    // Earlier contents of the vector are dropped, so a kind number without artifacts gives an
    // empty result.
    out.clear();
    for (IProduct* artifact : products_) {
        if (artifact && (value == 0 || artifact->kindNumber() == value))
            out.push_back(artifact);
    }
}

Messagers* Messagers::instance()
{
    return loadedInstance<Messagers>();
}

void Messagers::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    const auto* records = sectionRecords(g_gameDataConfig.getMessagers());
    if (!records)
        return;
    products_.reserve(records->size());
    for (const auto& record : *records) {
        Messager* messager = keep(new Messager(record.second));
        products_.push_back(messager);
        // The section key is the sole index entry made here, so the id in a store entry has to
        // match that key.
        setIndexEntry(record.first, messager);
    }
}

void Messagers::applyStoreEntry(const StoreEntry& entry)
{
    if (!entry.id)
        return;
    if (IProduct* product = findByKey(entry.id))
        product->applyStoreEntry(entry);
}

AdditionalCardProducts* AdditionalCardProducts::instance()
{
    return loadedInstance<AdditionalCardProducts>();
}

void AdditionalCardProducts::load()
{
    if (loaded_)
        return;
    // Set before any card is built, so a repeated call can't add the cards a second time.
    loaded_ = true;
    const auto* records = sectionRecords(g_gameDataConfig.getAdditionalCards());
    if (!records)
        return;
    for (const auto& record : *records) {
        AdditionalCardProduct* card = keep(new AdditionalCardProduct(record.second));
        products_.push_back(card);
        // Cards are found by the id in their record; the section key gets no entry.
        setIndexEntry(record.second.id, card);
    }
}

ExperienceCardProducts* ExperienceCardProducts::instance()
{
    return loadedInstance<ExperienceCardProducts>();
}

void ExperienceCardProducts::load()
{
    if (loaded_)
        return;
    // Must come before the loop: a card that looks up other products while being built can reach
    // this instance() again, and then gets the list with the cards made so far.
    loaded_ = true;
    const auto* records = sectionRecords(g_gameDataConfig.getExperienceCards());
    if (!records)
        return;
    for (const auto& record : *records) {
        ExperienceCardProduct* card = keep(new ExperienceCardProduct(record.second));
        products_.push_back(card);
        setIndexEntry(record.second.id, card);
    }
}
