#pragma once
// The store's test world: game-data sections written before any list loads, a journal of the
// store's requests, answers and pop-ups in their true order, and a fresh store data service per
// test on a GUI thread with its own UI dispatcher.
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "Data/DoubleIconFlag.h"
#include "Data/ZuIdentifier.h"
#include "Products/StoreDataService.h"

namespace storetest {

// The twenty heroes added to the three base ones: the store screens' (Hero_S01..20, the default)
// or the hero pick screens' (Hero_Ax, Hero_Axe, Hero_P06..23). Chosen before the first write; each
// suite runs in a program of its own.
enum class HeroSet { StoreScreens, Picking };
void useHeroSet(HeroSet set);

// The icons: the store's five (ic_a, ic_b, ic_c, Hero_Bar, and ic_e with hero Hero_Foo's id 101; the default) or the decoration pages'
// twenty-three, Icon_D01 to Icon_D23 (ids 301 to 323 at orders 1 to 23, odd kinds on the odd
// ones, dates falling in steps of 100 with every third pair equal). Chosen like the hero set.
enum class IconSet { Store, Decorations };
void useIconSet(IconSet set);

// The artifacts: the store's two (501, 502), or those with the profile screens' twelve more
// (601 to 612, categories 1 to 6 and 9) and requirement lists on Hero_S01 to Hero_S06. Chosen
// before the first write, like the hero set.
enum class ArtifactSet { Store, Profile };
void useArtifactSet(ArtifactSet set);

// Writes the section files (once per program); every test's products come from them.
void writeGameData();

// Every product back to its state at creation: enabled only, no prices, no held count, default
// proficiency record (messager "0" stays owned).
void resetProducts();

// Records the store's outgoing requests and what it tells the screens, as texts such as
// "RequestStoreData(1,71,4711)", "UiReceivePurchase(0)", "BalanceChanged", "popup(0,text)".
class Journal
{
public:
    Journal();
    ~Journal();
    std::vector<std::string> seen;

private:
    std::vector<boost::signals2::scoped_connection> connections_;
    QMetaObject::Connection popup_;
    QMetaObject::Connection artifactPages_;
};

// Fakes of the UI services the store calls.
struct FakeServices
{
    bool personalInfoPresent = true;
    bool privilegePresent = true;
    std::vector<std::string> iconsPutInUse;
    std::vector<boost::shared_ptr<Data::DoubleIconFlag>> items;
    Data::ZuIdentifier identity;

    StoreServiceLinks links();
};

class StoreFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the handlers posted to the GUI thread; the number run.
    int drain();

    FakeServices services;
    std::unique_ptr<StoreDataService> store;
    std::unique_ptr<Journal> journal;
};

} // namespace storetest
