// The hero list panel, offscreen, against a peer measured in the same run: one filter click on a
// panel of 150 heroes, which builds its 150 hero cells again (the old ones deleted), against
// loading and scaling the same 150 symbol pictures to the cell's size without widgets; goal: at
// most 3 times the pictures. CPU time of the GUI thread, medians of alternating runs.
#include "../CpuMedians.h"
#include "HeroGameData.h"
#include "DataPool/LogicState.h"
#include "SingletonT.h"
#include "UI/HeroPick/CWWidgetHeroListPanel.h"
#include "Products/StoreDataService.h"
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

const int kHeroes = 150;
// The shipped symbols, so that the pictures are the pack's own.
const char* const kSymbols[] = {"ashwind", "grimtusk", "lumen", "morrow", "tess", "brakka"};

std::string heroSection(std::vector<std::string>& keys, std::vector<QString>& pictures)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<hero_related>\n";
    for (int h = 0; h < kHeroes; ++h) {
        const std::string n = std::to_string(h);
        const std::string symbol = std::string("hero/") + kSymbols[h % 6] + "/symbol.png";
        xml += "  <hero id=\"" + std::to_string(100 + h) + "\" name=\"Hero_" + n + "\" orderNo=\"" + n + "\" heroType=\""
               + std::to_string(1 << (h % 8)) + "\" religion=\"" + std::to_string(h % 7 + 1) + "\" ChnName=\"H" + n
               + "\">\n    <file key=\"Symbol\" path=\"" + symbol + "\"/>\n  </hero>\n";
        keys.push_back("Hero_" + n);
        pictures.push_back(QString::fromStdString(":/newRes/game_data/" + symbol));
    }
    return xml + "</hero_related>\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<std::string> keys;
    std::vector<QString> pictures;
    const std::string dir = benchutil::writeHeroGameData(heroSection(keys, pictures), "heropick-bench");
    QApplication app(argc, argv);
    const QString packs = QCoreApplication::applicationDirPath() + "/resources/";
    if (!QResource::registerResource(packs + "newRes.rcc") || !QResource::registerResource(packs + "newLauncher.rcc")) {
        std::printf("no resource packs in %s\n", packs.toLocal8Bit().constData());
        return 1;
    }
    if (QImage(pictures.front()).isNull()) {
        std::printf("the symbol pictures are not in the pack\n");
        return 1;
    }
    DataPool::LogicState::allocateRecords();
    SingletonT<UILogic>::create();
    SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());

    CWWidgetHeroListPanel panel;
    panel.resize(860, 558);
    panel.show();
    panel.setHeroes(keys);
    if (!panel.cellOf(keys.back())) {
        std::printf("the panel did not take the heroes\n");
        return 1;
    }
    int religion = 0;
    const auto ours = [&] {
        // Religion 0 keeps all 150 heroes. The click's whole turn: the new cells' posted work and
        // the old cells' deletion.
        QMetaObject::invokeMethod(&panel, "onReligion", Q_ARG(int, religion));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto peer = [&] {
        for (const QString& path : pictures) {
            const QImage scaled = QImage(path).scaled(66, 66);
            if (scaled.isNull())
                std::abort();
        }
    };
    const auto m = benchutil::medians(ours, peer, 5);
    const double ratio = m.first / m.second;
    std::printf("list panel filter click over %d heroes: %.2f ms vs loading and scaling their pictures %.2f ms: "
                "%.2fx (goal at most 3x) %s\n",
                kHeroes, m.first / 1e6, m.second / 1e6, ratio, ratio <= 3.0 ? "met" : "not met");

    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
