#pragma once
// The lobby's one model of the store on the GUI side: the product catalogue with the balances,
// every store request to the servers (as Msg::StoreRequest bus signals) and the handlers of their
// answers, which change products and balances and then tell the screens.
// GUI thread: requestStoreData and every bus handler hop there first; the other operations are
// called there.
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Products/ProductCatalog.h"
#include "Products/StoreHooks.h"

class IProduct;

namespace Data {
struct FreeHeroLists;
struct ZuIdentifier;
struct DoubleIconFlag;
} // namespace Data

// What the last request asked for, so that its answer can be recognised.
enum StoreRequestKind
{
    StoreRequestNone = 0,
    StoreRequestHeroes = 1,       // heroes and skins
    StoreRequestFreeHeroes = 2,
    StoreRequestIcons = 3,
    StoreRequestIconPurchase = 4, // icons; also left by an icon purchase
    StoreRequestPrices = 5,
    StoreRequestAllGoods = 6      // messagers
};

// The category a store request or purchase carries.
enum StoreCategory
{
    StoreCategoryIcons = 3,
    StoreCategoryMessagers = 4, // bought as goods by numeric id
    StoreCategoryHeroes = 71    // heroes and skins; every other product
};

enum PurchaseCurrency
{
    PurchaseCash = 0,
    PurchaseGold = 1
};

// The UI services the store calls (personal info, id 1; membership privilege, id 4). Each call
// answers false when its service is not there.
struct StoreServiceLinks
{
    // Puts an icon in use (UISvcPersonalInfo::useIcon).
    boost::function<bool(const std::string& iconKey)> useIcon;
    // Copies the player's personal items (UISvcPersonalInfo::getSelfStatusBlock).
    boost::function<bool(std::vector<boost::shared_ptr<Data::DoubleIconFlag>>& items)> personalItems;
    // Copies the player's membership identity (UISvcZuPrivilege::getData).
    boost::function<bool(Data::ZuIdentifier& identity)> privilegeData;

    // The links through the UI service registry; defined by the store's wiring in Services, whose
    // hooks hand them to every new store data service.
    static StoreServiceLinks registry();
};

class StoreDataService
{
public:
    // The program's service, made on the first call with the bridge's hooks and kept
    // until exit. Defined by the store's wiring in Services, so a program that asks for it has them.
    static StoreDataService* getInstance();
    // Ends the program's service (its bus handlers with it); the next getInstance makes a new
    // one. Tests only: nobody may hold the old pointer.
    static void destroyInstance();

    // Connects the nine answer handlers; they stay connected while the object lives. Throws
    // std::logic_error when a hook is missing.
    explicit StoreDataService(const StoreHooks& hooks);
    ~StoreDataService();
    StoreDataService(const StoreDataService&) = delete;
    StoreDataService& operator=(const StoreDataService&) = delete;

    // Catalogue 0 is the own one; 1 is never filled.
    ProductCatalog* getCatalog(int index = 0) const { return index == 0 ? catalog_.get() : nullptr; }
    void setServiceLinks(const StoreServiceLinks& links) { links_ = links; }

    IProduct* findProduct(const std::string& key);
    IProduct* findProductById(int id);
    // The product of a type's list under the id written as decimal text.
    IProduct* findProductOfType(int id, int type);
    IProduct* findProductByKind(const std::string& key, int kind);
    IProduct* findProductByCode(const std::string& code);

    // Sends the request of a StoreRequestKind and remembers it as pending. A null account id
    // means the local player's. Requesters are accepted for the callers' sake and not kept:
    // nothing reads them.
    void requestStoreData(int catalogIndex, int kind, const char* accountId, void* requester);
    void purchase(int currency, const char* productId, int category);
    void exchangeProduct(unsigned long productId, void* requester);
    void sendArtifactRequest(const std::string& artifactId, int number, const std::string& receiver, void* requester);
    void setBalance(int gold, int cash);
    // A Data::ProductPriceResponse.
    void applyProductPrices(const boost::shared_ptr<void>& record);
    // Heroes in the lists the player's memberships select get privilege; all others lose it.
    void updatePrivilegeHeroes(const Data::FreeHeroLists& lists);
    void clearBannedHeroes();

    int pendingKind() const { return pendingKind_; }
    int pendingCatalogIndex() const { return pendingCatalogIndex_; }
    const std::string& pendingIconKey() const { return pendingIconKey_; }

    // Answer handlers, in the order they are connected.
    void onReceiveStoreData(boost::shared_ptr<void> answer);
    void onReceivePurchase(boost::shared_ptr<void> answer);
    void onHeroProficiency(boost::shared_ptr<void> record);
    void onExchangeResult(int result, unsigned long productId);
    void onPersonalInfoChanged();
    void onSendArtifactRespond(boost::shared_ptr<void> result, boost::shared_ptr<void> artifactId);
    void onRespondAllGoods(boost::shared_ptr<void> goods, boost::shared_ptr<void> unused);
    void onRespondBuyGoods(boost::shared_ptr<void> result, boost::shared_ptr<void> unused);
    void onReceiveBannedHeroIds(boost::shared_ptr<void> lobby);

    // Applies a Data::Protocol::StoreResponse to a catalogue; false (and nothing changed) for an
    // error code, lists of unequal length or a balance that is not a decimal integer.
    static bool applyStoreResponse(const boost::shared_ptr<void>& answer, ProductCatalog* catalog);
    // One list of a store answer split at every '|': an empty text is one empty element.
    static void splitList(const std::string& text, std::vector<std::string>& elements);

private:
    // Off the GUI thread: posts the call there (it runs while this object lives) and answers true.
    bool hopped(const boost::function<void()>& call);
    void requestOnGui(int catalogIndex, int kind, bool hasAccountId, const std::string& accountId);

    int pendingCatalogIndex_ = 0;
    int pendingKind_ = StoreRequestNone;
    StoreHooks hooks_;
    std::unique_ptr<ProductCatalog> catalog_;
    std::string pendingIconKey_;
    StoreServiceLinks links_;
    boost::shared_ptr<int> alive_;
    std::vector<boost::signals2::scoped_connection> connections_;
};
