/*
 * Turns store requests into Msg::StoreRequest signals and applies the answers to the product
 * catalogue and its balances. The answer handlers first go through hopped(), which reposts a call
 * that arrives off the GUI thread, so the catalogue and the pending fields need no lock.
 * pendingKind_ ties a request to its answer: requestOnGui() and purchase() set it, and the
 * handlers that depend on it test and clear it. Store-data and purchase answers share
 * applyStoreResponse(), which changes the catalogue without telling anyone; its callers then emit
 * the signals.
 */
#include "Products/StoreDataService.h"

#include <memory>

#include <boost/bind/bind.hpp>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <log4cxx/logger.h>
#include <set>

#include "Data/AllGoodsResponse.h"
#include "Data/BuyGoodsResponse.h"
#include "Data/DoubleIconFlag.h"
#include "Data/FreeHeroLists.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_JOINED_Packet.h"
#include "Data/ProductPriceResponse.h"
#include "Data/SendArtifactPacket.h"
#include "Data/StoreResponse.h"
#include "Data/ZuIdentifier.h"
#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/HeroPick.h"
#include "Msg/StoreRequest.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "Products/PrivilegeFreeHeroes.h"
#include "Products/StoreHooks.h"
#include "Products/StoreSignals.h"

#include <QCoreApplication>

namespace {

log4cxx::LoggerPtr storeDataServiceLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("StoreDataService");
    return l;
}

// The lobby's translation table holds these texts under its own context.
QString tableText(const char* source)
{
    return QCoreApplication::translate("UITranslation", source);
}

// A balance text: empty is 0; otherwise an optional sign and decimal digits within 32 bits.
bool parseBalance(const std::string& text, int32_t& value)
{
    // A failed parse leaves value untouched. The digit check comes before strtoll, which would
    // otherwise skip leading blanks and stop quietly at trailing text: " 5" and "5x" are both
    // refused, and so is a lone "-", where digits equals the text's size.
    if (text.empty()) {
        value = 0;
        return true;
    }
    const std::size_t digits = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    // "2147483648" fits a long long but is one above INT32_MAX, so it is refused here instead of
    // being narrowed to another value.
    if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

// Gives an empty id while there is no chat state. The atomic load takes a shared reference, so the
// structure stays alive while its id is read even if chatState_ is replaced meanwhile.
std::string localAccountId()
{
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    return chat ? chat->getSelfId() : std::string();
}

} // namespace

namespace {

// Lets the hooks be verified inside the constructor's initializer list, before serviceLinks() is
// called and personalInfoChanged is dereferenced. A throw here leaves no handler connected.
const StoreHooks& checked(const StoreHooks& hooks)
{
    hooks.requireAll();
    return hooks;
}

} // namespace

// The handlers are bound to the raw this pointer, so the scoped connections must not outlive the
// object. The links are read once, from the already checked hooks_ member, which is declared
// before links_; later replacements come through setServiceLinks().
StoreDataService::StoreDataService(const StoreHooks& hooks)
    : hooks_(checked(hooks)), catalog_(new ProductCatalog()), links_(hooks_.serviceLinks()), alive_(new int(0))
{
    using namespace boost::placeholders;
    connections_.emplace_back(
        Msg::StoreRequest::ReceiveStoreData.connect(boost::bind(&StoreDataService::onReceiveStoreData, this, _1)));
    connections_.emplace_back(
        Msg::StoreRequest::ReceivePurchase.connect(boost::bind(&StoreDataService::onReceivePurchase, this, _1)));
    connections_.emplace_back(
        Msg::Auth::HeroProficiency_Return_Notyfify.connect(boost::bind(&StoreDataService::onHeroProficiency, this, _1)));
    connections_.emplace_back(
        Msg::StoreRequest::ExchangeResult.connect(boost::bind(&StoreDataService::onExchangeResult, this, _1, _2)));
    connections_.emplace_back(hooks_.personalInfoChanged->connect(boost::bind(&StoreDataService::onPersonalInfoChanged, this)));
    connections_.emplace_back(Msg::StoreRequest::SendArtifactRespond.connect(
        boost::bind(&StoreDataService::onSendArtifactRespond, this, _1, _2)));
    connections_.emplace_back(
        Msg::StoreRequest::RespondAllGoods.connect(boost::bind(&StoreDataService::onRespondAllGoods, this, _1, _2)));
    connections_.emplace_back(
        Msg::StoreRequest::RespondBuyGoods.connect(boost::bind(&StoreDataService::onRespondBuyGoods, this, _1, _2)));
    connections_.emplace_back(
        Msg::HeroPick::ReceiveBannedHeroIds.connect(boost::bind(&StoreDataService::onReceiveBannedHeroIds, this, _1)));
}

StoreDataService::~StoreDataService()
{
    // Disconnect before the members the handlers use go.
    connections_.clear();
}

// Handlers start with this and return when it answers true. The posted call runs the same function
// again on the GUI thread, where hopped() answers false and the body goes on. The arguments must
// be held by value in the bound call, because it runs after the first call has returned.
bool StoreDataService::hopped(const boost::function<void()>& call)
{
    if (hooks_.isUiThread())
        return false;
    // Only the lifetime of alive_ matters, not the int in it. The queued call holds a weak
    // reference, so once the service is destroyed the lock fails and the call is dropped instead
    // of using a dead this.
    const boost::weak_ptr<int> alive = alive_;
    hooks_.postToUi([alive, call]() {
        if (alive.lock())
            call();
    });
    return true;
}

IProduct* StoreDataService::findProduct(const std::string& key)
{
    return catalog_->findProduct(key);
}

IProduct* StoreDataService::findProductById(int id)
{
    return findProduct(std::to_string(id));
}

// Searches one type's list because ids repeat across kinds: hero 1 and icon 1 both have the key
// "1". The result is null for a type without a list as well as for an unknown id.
IProduct* StoreDataService::findProductOfType(int id, int type)
{
    IProducts* list = catalog_->getProducts(type);
    return list ? list->findByKey(std::to_string(id)) : nullptr;
}

IProduct* StoreDataService::findProductByKind(const std::string& key, int kind)
{
    return catalog_->findProductByKind(key, kind);
}

IProduct* StoreDataService::findProductByCode(const std::string& code)
{
    return catalog_->findProductByCode(code);
}

void StoreDataService::requestStoreData(int catalogIndex, int kind, const char* accountId, void*)
{
    // The account id is copied: the caller's text need not outlive a hop.
    const bool hasAccountId = accountId != nullptr;
    // The flag travels with the copy because null and empty text differ: null stands for the local
    // player, while an empty id is sent as given. After the copy both would look the same.
    const std::string account = hasAccountId ? std::string(accountId) : std::string();
    if (hopped(boost::bind(&StoreDataService::requestOnGui, this, catalogIndex, kind, hasAccountId, account)))
        return;
    requestOnGui(catalogIndex, kind, hasAccountId, account);
}

// Runs on the GUI thread, directly or after the hop. A catalogue index other than 0 returns before
// the pending fields are touched, so it does not disturb a request already waiting.
void StoreDataService::requestOnGui(int catalogIndex, int kind, bool hasAccountId, const std::string& accountId)
{
    if (catalogIndex != 0)
        return;
    pendingCatalogIndex_ = 0;
    // Set before the signal goes out, so an answer delivered during the send already finds the
    // kind it belongs to. A newer request replaces the older one, as there is only one pending
    // slot.
    pendingKind_ = kind;
    // The local id is looked up here and not in requestStoreData(), so a request that hopped uses
    // the account current when it runs.
    const std::string account = hasAccountId ? accountId : localAccountId();
    switch (kind) {
    case StoreRequestHeroes:
        Msg::StoreRequest::RequestStoreData(1, StoreCategoryHeroes, account.c_str());
        break;
    case StoreRequestFreeHeroes:
        Msg::StoreRequest::RequestFreeHeroes();
        break;
    case StoreRequestIcons:
    case StoreRequestIconPurchase:
        Msg::StoreRequest::RequestStoreData(1, StoreCategoryIcons, account.c_str());
        break;
    case StoreRequestAllGoods:
        Msg::StoreRequest::RequestAllGoods();
        break;
    // Kinds without a request of their own, StoreRequestPrices among them, send nothing and leave
    // nothing pending.
    default:
        pendingKind_ = StoreRequestNone;
        break;
    }
}

void StoreDataService::purchase(int currency, const char* productId, int category)
{
    // The copy turns a null id into empty text and keeps the characters alive for the calls below.
    const std::string id = productId ? productId : "";
    switch (category) {
    case StoreCategoryIcons:
        // Both fields are set before the request is sent: onReceivePurchase() needs the kind and
        // the key together to put the bought icon in use.
        pendingIconKey_ = id;
        pendingKind_ = StoreRequestIconPurchase;
        Msg::StoreRequest::RequestPurchase(currency, id.c_str(), StoreCategoryIcons);
        break;
    case StoreCategoryMessagers:
        // Goods are bought by number, one at a time, and are answered through onRespondBuyGoods()
        // instead of onReceivePurchase().
        Msg::StoreRequest::RequestBuyGoods(currency, std::atoi(id.c_str()), 1);
        break;
    default:
        Msg::StoreRequest::RequestPurchase(currency, id.c_str(), category);
        break;
    }
}

void StoreDataService::exchangeProduct(unsigned long productId, void*)
{
    Msg::StoreRequest::ExchangeProduct(productId);
}

void StoreDataService::sendArtifactRequest(const std::string& artifactId, int number, const std::string& receiver,
                                           void*)
{
    Msg::StoreRequest::SendArtifactRequest(artifactId, number, receiver);
}

void StoreDataService::setBalance(int gold, int cash)
{
    catalog_->goldBalance = gold;
    catalog_->cashBalance = cash;
    BalanceChangedSignal();
}

// Prices are set for the products the record names and the catalogue knows; others keep theirs. A
// null record or an error code changes no product but still ends a pending price request.
void StoreDataService::applyProductPrices(const boost::shared_ptr<void>& record)
{
    const auto* prices = static_cast<const Data::ProductPriceResponse*>(record.get());
    if (prices && prices->errorCode == 0) {
        for (const Data::ProductPriceItem& item : prices->products) {
            IProduct* product = findProduct(item.productId);
            if (!product)
                continue;
            const uint32_t both = Data::ProductPriceItem::InStore | Data::ProductPriceItem::Purchasable;
            // Both flags are needed: an item with InStore set and Purchasable clear gives a masked
            // value different from both, and goes off sale.
            product->setOnSale((item.flags & both) == both);
            product->setGoldPrice(item.premiumMmpCost);
            product->setCashPrice(item.cost);
        }
    }
    if (pendingKind_ == StoreRequestPrices)
        pendingKind_ = StoreRequestNone;
}

void StoreDataService::updatePrivilegeHeroes(const Data::FreeHeroLists& lists)
{
    Data::ZuIdentifier identity;
    // Without an identity the heroes keep the privilege they had; nothing is cleared.
    if (!links_.privilegeData || !links_.privilegeData(identity))
        return;
    std::set<std::string> heroKeys;
    collectPrivilegeFreeHeroes(identity, lists, heroKeys);
    // Each hero is written, not only the selected ones, so a hero that has left the lists loses
    // its privilege in the same pass.
    for (IProduct* hero : *catalog_->getProducts(ProductTypeHero))
        hero->setPrivilege(heroKeys.count(hero->key()) != 0);
}

void StoreDataService::clearBannedHeroes()
{
    catalog_->clearBannedHeroes();
}

void StoreDataService::splitList(const std::string& text, std::vector<std::string>& elements)
{
    // Adjacent separators give an empty element between them.
    elements.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) {
            // The last element runs to the end of the text and may be empty: "a||b" gives "a", ""
            // and "b", while "a|" gives "a" and "". Keeping empties matters because
            // applyStoreResponse() matches the five lists by position.
            elements.emplace_back(text, start);
            return;
        }
        elements.emplace_back(text, start, bar - start);
        start = bar + 1;
    }
}

// Everything that can reject the answer is checked before the first change, so a false result
// leaves prices and balances as they were. No signal is emitted here; that is left to the
// handlers.
bool StoreDataService::applyStoreResponse(const boost::shared_ptr<void>& answer, ProductCatalog* catalog)
{
    const auto* response = static_cast<const Data::Protocol::StoreResponse*>(answer.get());
    if (!response || !catalog || response->errorCode != 0)
        return false;
    std::vector<std::string> gold, cash, codes, owned, ids;
    splitList(response->premiumMmpCost, gold);
    splitList(response->productPrices, cash);
    splitList(response->productCodes, codes);
    splitList(response->productAlreadyOwned, owned);
    splitList(response->productIds, ids);
    // The lists are parallel columns: element i of each describes the same product. With three
    // prices and two codes the rows could not be matched, so the whole answer is refused.
    const std::size_t count = gold.size();
    if (cash.size() != count || codes.size() != count || owned.size() != count || ids.size() != count) {
        LOG4CXX_WARN(storeDataServiceLogger(),
                     "store answer rejected: its lists hold " << gold.size() << ", " << cash.size() << ", "
                                                              << codes.size() << ", " << owned.size() << " and "
                                                              << ids.size() << " elements");
        return false;
    }
    int32_t cashBalance = 0;
    int32_t goldBalance = 0;
    // Points are the cash balance and MM points the gold one, in line with premiumMmpCost filling
    // the gold price below.
    if (!parseBalance(response->totalPoints, cashBalance) || !parseBalance(response->totalMMPoints, goldBalance)) {
        LOG4CXX_WARN(storeDataServiceLogger(), "store answer rejected: a balance is not a decimal integer");
        return false;
    }

    // Old prices go before the new entries are stored, so a product this answer omits does not
    // keep its earlier price. Clearing later would wipe the new ones.
    catalog->clearPrices();
    std::string first;
    std::string second;
    for (std::size_t i = 0; i < count; ++i) {
        const int kind = parseProductCode(codes[i], first, second);
        // A code of another kind skips its own row only; the rows after it are still stored.
        if (kind != ProductCodeHero && kind != ProductCodeSkin && kind != ProductCodeIcon)
            continue;
        StoreEntry entry;
        entry.key = first.c_str();
        entry.goldPrice = gold[i].c_str();
        entry.cashPrice = cash[i].c_str();
        entry.owned = owned[i].c_str();
        entry.id = ids[i].c_str();
        entry.heroKey = second.c_str();
        if (kind == ProductCodeHero)
            catalog->storeHeroEntry(entry);
        else if (kind == ProductCodeSkin)
            catalog->storeSkinEntry(entry);
        else
            catalog->storeIconEntry(entry);
    }
    catalog->cashBalance = cashBalance;
    catalog->goldBalance = goldBalance;
    return true;
}

void StoreDataService::onReceiveStoreData(boost::shared_ptr<void> answer)
{
    if (hopped(boost::bind(&StoreDataService::onReceiveStoreData, this, answer)))
        return;
    // Purchase answers have their own handler, so a store-data answer counts only while heroes,
    // icons or an icon purchase are pending. Once the first answer clears the kind, a repeated one
    // is ignored.
    if (pendingKind_ != StoreRequestHeroes && pendingKind_ != StoreRequestIcons && pendingKind_ != StoreRequestIconPurchase)
        return;
    pendingKind_ = StoreRequestNone;
    applyStoreResponse(answer, getCatalog(pendingCatalogIndex_));
    StoreDataChangedSignal();
}

void StoreDataService::onReceivePurchase(boost::shared_ptr<void> answer)
{
    if (hopped(boost::bind(&StoreDataService::onReceivePurchase, this, answer)))
        return;
    // Purchase answers are applied whatever is pending; the kind matters only for the icon step
    // below. The screens are told -1 when the answer was refused and 0 when it was applied.
    if (!applyStoreResponse(answer, catalog_.get())) {
        Msg::StoreRequest::UiReceivePurchase(-1);
        return;
    }
    Msg::StoreRequest::UiReceivePurchase(0);
    BalanceChangedSignal();
    // An icon purchase puts the icon in use once; afterwards the player's own choice of icon
    // must not be undone by the answer to some later purchase.
    if (pendingKind_ == StoreRequestIconPurchase && !pendingIconKey_.empty()) {
        // Ids are shared across kinds (hero 1 and icon 1): the bought one is an icon.
        IProducts* icons = catalog_->getProducts(ProductTypeIcon);
        const IProduct* icon = icons ? icons->findByKey(pendingIconKey_) : nullptr;
        // Copied because the member is emptied before the warnings below name the id.
        const std::string boughtId = pendingIconKey_;
        pendingKind_ = StoreRequestNone;
        pendingIconKey_.clear();
        if (!icon)
            LOG4CXX_WARN(storeDataServiceLogger(), "bought icon " << boughtId << " names no product; not put in use");
        else if (!links_.useIcon || !links_.useIcon(icon->key()))
            LOG4CXX_WARN(storeDataServiceLogger(),
                         "bought icon " << boughtId << " not put in use: no personal-info service");
    }
}

void StoreDataService::onHeroProficiency(boost::shared_ptr<void> record)
{
    if (hopped(boost::bind(&StoreDataService::onHeroProficiency, this, record)))
        return;
    catalog_->applyHeroProficiency(record);
}

void StoreDataService::onExchangeResult(int result, unsigned long productId)
{
    if (hopped(boost::bind(&StoreDataService::onExchangeResult, this, result, productId)))
        return;
    if (result != 0) {
        hooks_.showPopup(0, tableText("Artifact Exchange Fail!"));
        return;
    }
    // An id the catalogue does not know changes no product, but the success pop-up and the signal
    // still follow, since the exchange itself succeeded.
    if (IProduct* product = findProduct(std::to_string(productId))) {
        product->setOwned(true);
        product->consumeRequirements();
    }
    hooks_.showPopup(0, tableText("Artifact Exchange Succeed!"));
    StoreDataChangedSignal();
}

void StoreDataService::onPersonalInfoChanged()
{
    if (hopped(boost::bind(&StoreDataService::onPersonalInfoChanged, this)))
        return;
    // Grants are rebuilt from nothing on each change, so an item the player no longer has loses
    // its grant. When the personal items cannot be read, heroes and skins stay without grants.
    catalog_->getProducts(ProductTypeHero)->clearGrantedAll();
    catalog_->getProducts(ProductTypeSkin)->clearGrantedAll();
    std::vector<boost::shared_ptr<Data::DoubleIconFlag>> items;
    if (!links_.personalItems || !links_.personalItems(items))
        return;
    for (const boost::shared_ptr<Data::DoubleIconFlag>& item : items) {
        // Only hero and alternate-avatar items can grant a product here; null entries and other
        // kinds are passed over.
        if (!item || (item->kind != Data::DoubleIconFlag::Hero && item->kind != Data::DoubleIconFlag::AltAvatar))
            continue;
        if (IProduct* product = catalog_->findProductByCode(item->name))
            product->setGranted(true);
    }
}

void StoreDataService::onSendArtifactRespond(boost::shared_ptr<void> result, boost::shared_ptr<void> artifactId)
{
    if (hopped(boost::bind(&StoreDataService::onSendArtifactRespond, this, result, artifactId)))
        return;
    const auto* packet = static_cast<const Data::SendArtifactPacket*>(result.get());
    if (!packet) {
        LOG4CXX_WARN(storeDataServiceLogger(), "artifact send answer without a result, dropped");
        return;
    }
    // The untyped pointer must hold a std::string, the same form artifactPagesChanged expects. A
    // null one only means no held count is changed.
    const auto* id = static_cast<const std::string*>(artifactId.get());
    IProduct* artifact = id ? findProduct(*id) : nullptr;
    if (packet->result != 0) {
        hooks_.showPopup(1, tableText("Artifact Donation Fail!"));
        return;
    }
    // The count is lowered before the pages are told, so they show the new number. A failed
    // donation returned earlier and keeps the count.
    if (artifact)
        artifact->setHeldCount(artifact->heldCount() - 1);
    hooks_.showPopup(0, tableText("Artifact Donation Succeed!"));
    hooks_.artifactPagesChanged(artifactId);
}

void StoreDataService::onRespondAllGoods(boost::shared_ptr<void> goods, boost::shared_ptr<void> unused)
{
    if (hopped(boost::bind(&StoreDataService::onRespondAllGoods, this, goods, unused)))
        return;
    if (pendingKind_ != StoreRequestAllGoods)
        return;
    // Cleared before the null check, so an empty answer also ends the request and a repeated one
    // is ignored.
    pendingKind_ = StoreRequestNone;
    const auto* list = static_cast<const Data::AllGoodsResponse*>(goods.get());
    if (!list)
        return;
    for (const Data::GoodsEntry& entry : list->goods) {
        IProduct* product = findProduct(entry.storeTypeId);
        if (!product)
            continue;
        product->setGoldPrice(entry.coinBasePrice);
        product->setCashPrice(entry.couponBasePrice);
        product->setOnSale(true);
        product->setEnabled(true);
        // The messager "0" belongs to every player and is not sold.
        if (entry.storeTypeId == "0") {
            // Must come after the general settings above, which have just put this entry on sale.
            product->setOwned(true);
            product->setOnSale(false);
        }
    }
    StoreDataChangedSignal();
}

void StoreDataService::onRespondBuyGoods(boost::shared_ptr<void> result, boost::shared_ptr<void> unused)
{
    if (hopped(boost::bind(&StoreDataService::onRespondBuyGoods, this, result, unused)))
        return;
    const auto* answer = static_cast<const Data::BuyGoodsResponse*>(result.get());
    if (!answer)
        return;
    // MM points are gold and points are cash, as in a store answer. The balances are stored before
    // either signal, so listeners read the new values.
    catalog_->goldBalance = answer->mmpoints;
    catalog_->cashBalance = answer->points;
    BalanceChangedSignal();
    Msg::StoreRequest::UiReceivePurchase(answer->result);
}

void StoreDataService::onReceiveBannedHeroIds(boost::shared_ptr<void> lobby)
{
    if (hopped(boost::bind(&StoreDataService::onReceiveBannedHeroIds, this, lobby)))
        return;
    const auto* joined = static_cast<const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet*>(lobby.get());
    // A null record keeps the earlier bans, while a lobby with an empty list replaces them with
    // none.
    if (!joined)
        return;
    IProducts* heroes = catalog_->getProducts(ProductTypeHero);
    std::vector<int> ids;
    for (const std::string& key : joined->bannedHeroes) {
        // Keys that name no known hero are left out. For the others the hero's own id text is
        // converted, as setBannedHeroes() takes numbers.
        if (const IProduct* hero = heroes->findByKey(key))
            ids.push_back(std::atoi(hero->id().c_str()));
    }
    catalog_->setBannedHeroes(ids);
}
