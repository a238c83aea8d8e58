// The hero-pick page, offscreen, against a peer measured in the same run: the start of a pick on
// 150 heroes (the page reset, then filled for the mode: sorted, pickable marked, both hero lists
// filled) against filling the hero strip and the hero list panel alone with the same keys; goal:
// at most 1.5 times the lists. CPU time of the GUI thread, medians of alternating runs.
#include "../CpuMedians.h"
#include "HeroGameData.h"
#include "DataPool/LogicState.h"
#include "SingletonT.h"
#include "UI/HeroPick/CWWidgetHeroHScroll.h"
#include "UI/HeroPick/CWWidgetHeroListPanel.h"
#include "UI/HeroPick/CWWidgetHeroPresentation.h"
#include "Products/IProduct.h"
#include "Products/IProducts.h"
#include "Products/StoreDataService.h"
#include "UILogic.h"

#include <boost/thread/thread.hpp>

#include <QApplication>
#include <QResource>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

const int kHeroes = 150;
const char* const kSymbols[] = {"ashwind", "grimtusk", "lumen", "morrow", "tess", "brakka"};

std::string heroSection(std::vector<std::string>& keys)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<hero_related>\n";
    for (int h = 0; h < kHeroes; ++h) {
        const std::string n = std::to_string(h);
        const std::string symbol = std::string("hero/") + kSymbols[h % 6] + "/symbol.png";
        xml += "  <hero id=\"" + std::to_string(100 + h) + "\" name=\"Hero_" + n + "\" orderNo=\"" + n +
               "\" date=\"" + std::to_string(1700000000 + h % 10) + "\" heroType=\"" + std::to_string(1 << (h % 8)) +
               "\" religion=\"" + std::to_string(h % 7 + 1) + "\" ChnName=\"H" + n + "\">\n    <file key=\"Symbol\" path=\"" +
               symbol + "\"/>\n    <skin id=\"" + std::to_string(1000 + h) + "\" name=\"Skin_" + n +
               "\" order=\"0\" cn=\"H" + n + "\"/>\n  </hero>\n";
        keys.push_back("Hero_" + n);
    }
    return xml + "</hero_related>\n";
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<std::string> keys;
    const std::string dir = benchutil::writeHeroGameData(heroSection(keys), "heropickpage-bench");
    QApplication app(argc, argv);
    const QString packs = QCoreApplication::applicationDirPath() + "/resources/";
    if (!QResource::registerResource(packs + "newRes.rcc") || !QResource::registerResource(packs + "newLauncher.rcc")) {
        std::printf("no resource packs in %s\n", packs.toLocal8Bit().constData());
        return 1;
    }
    DataPool::LogicState::allocateRecords();
    SingletonT<UILogic>::create();
    SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());
    // Every hero the player's, as the pick's team modes need; each one in the pick's hero map.
    IProducts* heroes = StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero);
    for (IProduct* hero : *heroes) {
        if (hero) {
            hero->setOwned(true);
            DataPool::LogicState::heropickingState_->heroes[hero->key()] = Data::HeroEntry();
        }
    }
    DataPool::LogicState::heropickingState_->setTeamSize(5);

    CWWidgetHeroPresentation page;
    page.resize(1280, 730);
    page.show();
    CWWidgetHeroListPanel panel;
    panel.resize(856, 558);
    panel.show();
    CWWidgetHeroHScroll strip;
    strip.resize(1280, 244);
    strip.show();
    page.resetPage(0, std::wstring());
    page.setupForMode();
    settle();
    if (!page.form().cwHeroList->cellOf(keys.back()) || !DataPool::LogicState::heropickingState_->isHeroPickable(keys[0])) {
        std::printf("the page did not take the heroes\n");
        return 1;
    }
    const auto ours = [&] {
        page.resetPage(0, std::wstring());
        page.setupForMode();
        settle();
    };
    const auto peer = [&] {
        panel.setHeroes(keys);
        std::vector<std::string> copy = keys;
        strip.setHeroes(copy);
        settle();
    };
    const auto m = benchutil::medians(ours, peer, 5);
    const double ratio = m.first / m.second;
    std::printf("hero-pick page start over %d heroes: %.2f ms vs filling the strip and the list panel %.2f ms: "
                "%.2fx (goal at most 1.5x) %s\n",
                kHeroes, m.first / 1e6, m.second / 1e6, ratio, ratio <= 1.5 ? "met" : "not met");

    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
