// The signal hub widgets use to reach each other, and the accessors widgets use to reach the UI
// services, with the store refresh that waits for the owned items.
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <gtest/gtest.h>

#include "Controllers/UISignals.h"
#include "Services/UISvcAccess.h"
#include "Services/UpgradesAndStoreRequester.h"
#include "UiMsg.h"


// Exercises a signal hub whose slots re-emit as signals, and a registry that hands out services by
// id. The hub tests attach logging receivers or spies to the shared hub and call its slots
// directly, so each effect can be checked as soon as the call returns. The access tests build the
// registry afresh in the fixture and drive the store requester in two steps: a page is marked
// pending, then the personal-info notification is fired. Hub and requester are single instances
// that outlast a test, so whatever a test leaves in them is seen by the next one.
class HeroProduct;

namespace {

// Records, in order, which receiver ran with what.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Keeps a reference to the caller's log, so the log must be declared before the receivers that
    // write to it and thus outlive them.
    explicit Receiver(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

public slots:
    void onPopup(const int& type, const QString& text)
    {
        log_.push_back(name_ + " popup " + std::to_string(type) + " " + text.toStdString());
    }
    void onHeroByName(std::string name) { log_.push_back(name_ + " hero " + name); }
    // Only compares the pointer with null, which is why the forward declaration of the class is
    // enough here.
    void onHeroProduct(const HeroProduct* hero) { log_.push_back(name_ + (hero ? " product" : " null product")); }
    void onTasks(boost::shared_ptr<void> tasks) { log_.push_back(name_ + (tasks ? " tasks" : " no tasks")); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(UISignalsTest, ReceiversConnectByTheNormalisedSignatureAndRunInConnectionOrder)
{
    UISignals* hub = UISignals::instance();
    EXPECT_EQ(hub, UISignals::instance());
    std::vector<std::string> log;
    Receiver first(log, "first"), second(log, "second");
    // String-based connect compares signatures at run time and reports a mismatch only through its
    // result, hence the assertion. Normalising turns const int& into int, so this short spelling
    // and the full one below name the same signal.
    ASSERT_TRUE(QObject::connect(hub, SIGNAL(showGeneralPopupSig(int, QString)), &first, SLOT(onPopup(int, QString))));
    ASSERT_TRUE(QObject::connect(hub, SIGNAL(showGeneralPopupSig(const int&, const QString&)), &second,
                                 SLOT(onPopup(const int&, const QString&))));
    // The three overloads of one signal each reach only their own receiver.
    ASSERT_TRUE(QObject::connect(hub, SIGNAL(showHeroIntroPageSig(std::string)), &first, SLOT(onHeroByName(std::string))));
    // Normalising strips const references but keeps a pointer to const, so this overload stays
    // distinct from the std::string one.
    ASSERT_TRUE(QObject::connect(hub, SIGNAL(showHeroIntroPageSig(const HeroProduct*)), &second,
                                 SLOT(onHeroProduct(const HeroProduct*))));
    ASSERT_TRUE(QObject::connect(hub, SIGNAL(sgReceiveTasks(boost::shared_ptr<void>)), &first,
                                 SLOT(onTasks(boost::shared_ptr<void>))));

    hub->showGeneralPopup(2, QString("full"));
    hub->showHeroIntroPageByName("Lumen");
    hub->showHeroIntroPage(nullptr);
    // The shared pointer remembers at construction how to delete an int, so the void type does no
    // harm on release.
    hub->slReceiveTasks(boost::shared_ptr<void>(new int(1)));
    EXPECT_EQ(log, (std::vector<std::string>{"first popup 2 full", "second popup 2 full", "first hero Lumen",
                                             "second null product", "first tasks"}));
}

TEST(UISignalsTest, AMethodWithoutReceiverDoesNothing)
{
    std::vector<std::string> names{"Lumen"};
    UISignals::instance()->showHeroStore(names);
    UISignals::instance()->backToTeamMake();
    EXPECT_EQ(names, std::vector<std::string>{"Lumen"});
}

TEST(UISignalsTest, EverySlotRelaysToItsSignal)
{
    UISignals* hub = UISignals::instance();
    // The left name is bare because invokeMethod wants it so; the right one is built by SIGNAL,
    // whose prefix QSignalSpy requires.
    const std::pair<const char*, const char*> pairs[] = {
        {"showLobbyPage", SIGNAL(showLobbyPageSig())},
        {"showShopPage", SIGNAL(showShopPageSig())},
        {"closeShopPage", SIGNAL(closeShopPageSig())},
        {"closeRechargePage", SIGNAL(closeRechargePageSig())},
        {"slCloseCurrentMenuPage", SIGNAL(sgCloseCurrentMenuPage())},
        {"slShowHeroListPage", SIGNAL(sgShowHeroListPage())},
        {"slShowRankingListPage", SIGNAL(sgShowRankingListPage())},
        {"slShowPasswordDlg", SIGNAL(sgShowPasswordDlg())},
        {"slShowTaskPage", SIGNAL(sgShowTaskPage())},
        {"slHideHeroProficiencyTip", SIGNAL(hideHeroProficiencyTipSig())},
        {"slShowDuskhollowBanBoard", SIGNAL(sgShowDuskhollowBanBoard())},
        {"onDuskhollowAnimationFinish", SIGNAL(duskhollowAnimationFinished())},
    };
    for (const auto& p : pairs) {
        QSignalSpy spy(hub, p.second);
        // A direct call runs the slot before invokeMethod returns, so the spy can be read at once.
        // The result is false when the hub has no invokable method of that name.
        ASSERT_TRUE(QMetaObject::invokeMethod(hub, p.first, Qt::DirectConnection)) << p.first;
        EXPECT_EQ(spy.count(), 1) << p.first;
    }
}

// Stand-ins for two service classes.
class FakeInventory : public UISvcBase
{
public:
    void init() override {}
};
class FakePersonalInfo : public UISvcBase
{
public:
    void init() override {}
};

class AccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SingletonT<UISvcRegistry>::create();
        // The factory is asked by id and answers two of them; an empty pointer for the rest leaves
        // those ids without a service.
        SingletonT<UISvcRegistry>::getInstance()->initServices([](int id) -> boost::shared_ptr<UISvcBase> {
            if (id == SvcInventory)
                return boost::shared_ptr<UISvcBase>(new FakeInventory());
            if (id == SvcPersonalInfo)
                return boost::shared_ptr<UISvcBase>(new FakePersonalInfo());
            return boost::shared_ptr<UISvcBase>();
        });
    }
    void TearDown() override
    {
        SingletonT<UISvcRegistry>::destroy();
        // A page left pending here would let a notification fired by a later test start a store
        // request.
        UpgradesAndStoreRequester::instance().setPending(nullptr);
    }
};

TEST_F(AccessTest, TypedAccessorsFindTheirServiceAndNothingElse)
{
    EXPECT_TRUE(getUISvcInventory<FakeInventory>());
    EXPECT_TRUE(findUISvc<FakeInventory>(SvcInventory));
    EXPECT_FALSE(findUISvc<FakePersonalInfo>(SvcInventory)) << "a wrong class is an empty pointer";
    // SvcStore is an id for which the factory gave nothing; like the other two it must yield an
    // empty pointer, not a failure.
    for (int id : {-1, 12, int(SvcStore)})
        EXPECT_FALSE(getUISvc(id)) << id;
    // Only the registry holds the service while nobody else does.
    EXPECT_EQ(getUISvc(SvcInventory).use_count(), 2);
}

TEST_F(AccessTest, TwoStorePagesBeforeTheOwnedItemsArriveMakeOneRequestOfEachKind)
{
    int ownedItems = 0, storeData = 0;
    UpgradesAndStoreRequester& r = UpgradesAndStoreRequester::instance();
    // The comma expression counts the call first and then returns true to the requester.
    r.setRequests([&] { return ++ownedItems, true; }, [&] { return ++storeData, true; });
    int heroPage = 0, skinPage = 0;

    r.setPending(&heroPage);
    // The first page's request is still unanswered, so marking a second page sends no other:
    // ownedItems stays at 1.
    r.setPending(&skinPage);
    EXPECT_EQ(ownedItems, 1);
    UiMsg::PersonalInfo_Return_Notify(true, 0);
    EXPECT_EQ(storeData, 1);
    // Later answers refetch nothing until a page marks a refresh again.
    UiMsg::PersonalInfo_Return_Notify(false, 7);
    EXPECT_EQ(storeData, 1);
    r.setPending(&heroPage);
    UiMsg::PersonalInfo_Return_Notify(true, 0);
    EXPECT_EQ(ownedItems, 2);
    EXPECT_EQ(storeData, 2);
    // Clearing is silent.
    r.setPending(&heroPage);
    // The page marked just before is forgotten, so the next answer finds nothing waiting and
    // storeData stays at 2.
    r.setPending(nullptr);
    UiMsg::PersonalInfo_Return_Notify(true, 0);
    EXPECT_EQ(storeData, 2);
}

TEST_F(AccessTest, WithoutThePersonalInfoServiceNothingStaysPending)
{
    UpgradesAndStoreRequester& r = UpgradesAndStoreRequester::instance();
    int storeData = 0;
    // The default owned-items request goes through service 1.
    r.setRequests(UpgradesAndStoreRequester::defaultOwnedItemsRequest(), [&] { return ++storeData, true; });
    // Unlike in SetUp, no initServices follows this create, so the owned-items request has no
    // service to go through.
    SingletonT<UISvcRegistry>::create();
    int page = 0;
    r.setPending(&page);
    // The mark must be dropped when the request cannot go out: a refresh still waiting would
    // suppress the request of the next page that asks.
    EXPECT_FALSE(r.isPending());
    UiMsg::PersonalInfo_Return_Notify(true, 0);
    EXPECT_EQ(storeData, 0);
}

} // namespace

#include "HubAndAccessTest.moc"
