// The hero strip, offscreen, against a peer measured in the same run: paging a strip of 132
// heroes through all its pages and back with every other card locked (grey) against the same
// paging with no card locked; goal: at most 1.2 times, so that a grey picture is made once and
// not on every bind. CPU time of the GUI thread, medians of alternating runs.
#include "../CpuMedians.h"
#include "HeroGameData.h"
#include "DataPool/LogicState.h"
#include "SingletonT.h"
#include "UI/HeroPick/CWWidgetHeroHScroll.h"
#include "UI/Toolkit/CWAnimatedList.h"
#include "UILogic.h"

#include <boost/thread/thread.hpp>

#include <QApplication>
#include <QImage>
#include <QResource>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>


namespace {

const int kHeroes = 132; // twelve pages of eleven
// The shipped card pictures, so that the pictures are the pack's own.
const char* const kPictures[] = {"ashwind", "ashwind_ember", "brakka", "grimtusk", "grimtusk_iron", "grimtusk_winter",
                                 "lumen", "morrow", "morrow_dusk", "tess", "tess_tide"};

std::string heroSection(std::vector<std::string>& keys)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<hero_related>\n";
    for (int h = 0; h < kHeroes; ++h) {
        const std::string n = std::to_string(h);
        xml += "  <hero id=\"" + std::to_string(100 + h) + "\" name=\"Hero_" + n + "\" orderNo=\"" + n
               + "\" heroType=\"1\" religion=\"1\" ChnName=\"H" + n + "\">\n    <skin id=\"" + std::to_string(10000 + h)
               + "\" name=\"Skin_" + n + "\" order=\"0\" cn=\"S" + n
               + "\">\n      <file key=\"Skin_Preview_Hover\" path=\"skin/" + kPictures[h % 11]
               + "/preview_hover.png\"/>\n    </skin>\n  </hero>\n";
        keys.push_back("Hero_" + n);
    }
    return xml + "</hero_related>\n";
}

// Through every page and back to the first, each turn run to its end.
void pageThrough(CWAnimatedList* list)
{
    const int pages = list->pageCount();
    auto turnTo = [list](int page) {
        list->setPageIndex(page);
        while (list->isAnimating())
            list->onTick();
    };
    for (int p = 1; p < pages; ++p)
        turnTo(p);
    turnTo(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<std::string> keys;
    const std::string dir = benchutil::writeHeroGameData(heroSection(keys), "herostrip-bench");
    QApplication app(argc, argv);
    const QString packs = QCoreApplication::applicationDirPath() + "/resources/";
    if (!QResource::registerResource(packs + "newRes.rcc") || !QResource::registerResource(packs + "newLauncher.rcc")) {
        std::printf("no resource packs in %s\n", packs.toLocal8Bit().constData());
        return 1;
    }
    if (QImage(":/newRes/game_data/skin/ashwind/preview_hover.png").isNull()) {
        std::printf("the card pictures are not in the pack\n");
        return 1;
    }
    DataPool::LogicState::allocateRecords();
    SingletonT<UILogic>::create();
    SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());

    CWWidgetHeroHScroll locked;
    CWWidgetHeroHScroll plain;
    for (CWWidgetHeroHScroll* strip : {&locked, &plain}) {
        std::vector<std::string> given = keys;
        strip->setHeroes(given);
        strip->show();
    }
    for (size_t i = 0; i < keys.size(); i += 2)
        locked.setHeroAvailable(keys[i], false);
    if (locked.heroList()->pageCount() != 12 || !locked.heroList()->itemDataAt(0)->flag) {
        std::printf("the strip did not take the heroes\n");
        return 1;
    }
    QCoreApplication::processEvents();

    const auto m = benchutil::medians([&] { pageThrough(locked.heroList()); },
                                      [&] { pageThrough(plain.heroList()); }, 3);
    const double ratio = m.first / m.second;
    double load[1] = {0};
    ::getloadavg(load, 1);
    std::printf("hero strip paged through 12 pages and back with half its %d cards locked: %.2f ms vs none locked "
                "%.2f ms: %.2fx (goal at most 1.2x) %s (load average %.1f, not a quiet machine)\n",
                kHeroes, m.first / 1e6, m.second / 1e6, ratio, ratio <= 1.2 ? "met" : "not met", load[0]);

    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
