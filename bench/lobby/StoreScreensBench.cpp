// The skin store refills its grid on every filter or sort change: 1 000 skin cards sorted and
// made anew (sortAndFill through the sort bar's event) against making the same 1 000 bare
// widgets in a table of that size, the old ones released and the posted work run the same way
// (goal: at most 4 times).
// Offscreen, single thread, CPU time, median of alternating runs.
#include "../CpuMedians.h"
#include "HeroGameData.h"

#include <QApplication>
#include <QTableWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "UI/Store/CWWidgetSkinStore.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "UI/Toolkit/CustomizedTableWidget.h"

namespace {

const int kHeroes = 125;
const int kSkins = 8; // besides each hero's default skin

std::string heroSection()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<hero_related>\n";
    for (int h = 0; h < kHeroes; ++h) {
        const std::string n = std::to_string(h);
        xml += "  <hero id=\"" + std::to_string(100 + h) + "\" date=\"1700000000\" name=\"Hero_" + n + "\" orderNo=\"" + n
               + "\" heroType=\"" + std::to_string(1 << (h % 8)) + "\" spellName=\"spell_" + n
               + "\" religion=\"1\" ChnName=\"Hero " + n + "\">\n";
        for (int s = 0; s <= kSkins; ++s) {
            const std::string skin = "Skin_" + n + "_" + std::to_string(s);
            xml += "    <skin id=\"" + std::to_string(10000 + 10 * h + s) + "\" name=\"" + skin + "\" order=\""
                   + std::to_string(s) + "\" date=\"" + std::to_string(1700000000 + (h * 7 + s * 13) % 97)
                   + "\" alpha=\"" + std::to_string((h * 31 + s) % 101) + "\" cn=\"Skin " + n + " " + std::to_string(s)
                   + "\">\n      <file key=\"Skin_Preview_Hover\" path=\"skin/" + skin + ".png\"/>\n    </skin>\n";
        }
        xml += "  </hero>\n";
    }
    return xml + "</hero_related>\n";
}

void report(const char* what, double ours, double peer, double goal)
{
    double load[1] = {0};
    ::getloadavg(load, 1);
    const double ratio = ours / peer;
    std::printf("%s: ours %.2f ms, peer %.2f ms, ratio %.2f (goal <= %.1f): %s (load average %.1f, not a quiet "
                "machine)\n",
                what, ours / 1e6, peer / 1e6, ratio, goal, ratio <= goal ? "met" : "not met", load[0]);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string dir = benchutil::writeHeroGameData(heroSection(), "store-screens-bench");
    QApplication app(argc, argv);

    QWidget host;
    host.resize(1180, 520);
    auto* page = new CWWidgetSkinStore(&host);
    page->setMode(0);
    host.show();
    page->reload();
    if (page->shownList().size() != std::size_t(kHeroes * kSkins))
        std::printf("skin store: %zu skins listed, %d expected\n", page->shownList().size(), kHeroes * kSkins);

    QWidget peerHost;
    peerHost.resize(1180, 520);
    auto* table = new CustomizedTableWidget(&peerHost);
    table->setGeometry(20, 50, 1140, 415);
    peerHost.show();

    // Each side also releases the cells it replaced and lets the event loop run its posted work
    // (polish, layout, paint), as after a player's click.
    const auto ours = [&] {
        const double t0 = benchutil::threadCpuNs();
        page->onBarClicked(SortEventOrder);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        return benchutil::threadCpuNs() - t0;
    };
    const auto peer = [&] {
        const double t0 = benchutil::threadCpuNs();
        table->clearAndScrollTop();
        table->setColumnCount(8);
        table->setRowCount(kHeroes * kSkins / 8);
        for (int i = 0; i < kHeroes * kSkins; ++i)
            table->setCellWidget(i / 8, i % 8, new QWidget());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        return benchutil::threadCpuNs() - t0;
    };
    const auto m = benchutil::measuredMedians(ours, peer, 7);
    report("skin store: sort and fill of 1000 cards vs 1000 bare widgets in the table", m.first, m.second, 4.0);

    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
