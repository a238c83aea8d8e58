// The artifact grid and the exchange grid are rebuilt from nothing on every refresh: 300
// artifacts on the artifact page and 150 heroes on the exchange page, against making the same
// cards once more and placing them in a bare grid of that size, the old ones released and the
// posted work run the same way (goal: at most 1.5 times).
// Offscreen, single thread, CPU time, median of alternating runs.
#include "../CpuMedians.h"

#include <QApplication>
#include <QTableWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "UI/Profile/CWWidgetArtifactCard.h"
#include "UI/Profile/CWWidgetArtifactExchange.h"
#include "UI/Profile/CWWidgetArtifactPage.h"
#include "Products/Artifact.h"
#include "Products/IProducts.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWWidgetHeroCardExt.h"

namespace {

const int kArtifacts = 300;
const int kHeroes = 150;

// 300 artifacts over the six categories; every hero needs two of them.
std::string writeGameData()
{
    std::string pattern = "/tmp/artifact-pages-bench.XXXXXX";
    if (!::mkdtemp(&pattern[0]))
        std::abort();
    const std::string dir(pattern);
    ::mkdir((dir + "/config").c_str(), 0700);
    std::string artifacts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArtifactXml>\n";
    for (int a = 0; a < kArtifacts; ++a) {
        const std::string n = std::to_string(a);
        artifacts += "  <Artifact id=\"" + std::to_string(5000 + a) + "\" order=\"" + n + "\" type=\""
                     + std::to_string(a % 6 + 1) + "\" name=\"Artifact " + n + "\" small=\"s" + n
                     + ".png\" large=\"l" + n + ".png\" date=\"1700000000\"/>\n";
    }
    artifacts += "</ArtifactXml>\n";
    std::string heroes = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<hero_related>\n";
    for (int h = 0; h < kHeroes; ++h) {
        const std::string n = std::to_string(h);
        heroes += "  <hero id=\"" + std::to_string(100 + h) + "\" date=\"1700000000\" name=\"Hero_" + n + "\" orderNo=\"" + n
                  + "\" artifact=\"2|" + std::to_string(5000 + h) + ",3|" + std::to_string(5000 + h + 150)
                  + ",2\" ChnName=\"Hero " + n + "\">\n    <skin id=\"" + std::to_string(10000 + h) + "\" name=\"Skin_" + n
                  + "\" order=\"0\" cn=\"Hero " + n + "\"/>\n  </hero>\n";
    }
    heroes += "</hero_related>\n";
    std::ofstream(dir + "/artifact.xml") << artifacts;
    std::ofstream(dir + "/hero_related.xml") << heroes;
    std::ofstream(dir + "/config/path.ini") << "[path]\nhero_related_xml=" << dir << "/hero_related.xml\nartifact_xml="
                                            << dir << "/artifact.xml\n";
    ::setenv("LOBBY_CONFIG_DIR", (dir + "/config").c_str(), 1);
    return dir;
}

void report(const char* what, double ours, double peer, double goal)
{
    double load[1] = {0};
    ::getloadavg(load, 1);
    const double ratio = ours / peer;
    std::printf("%s: ours %.2f ms, peer %.2f ms, ratio %.2f (goal <= %.1f): %s (load average %.1f)\n", what,
                ours / 1e6, peer / 1e6, ratio, goal, ratio <= goal ? "met" : "not met", load[0]);
}

// A bare grid as the pages lay theirs out: the same size, columns and row heights.
QTableWidget* bareGrid(QWidget* host, int columns, int columnWidth, int rows, int rowHeight)
{
    auto* table = new QTableWidget(host);
    table->setGeometry(10, 42, 1160, 445);
    table->setColumnCount(columns);
    for (int c = 0; c < columns; ++c)
        table->setColumnWidth(c, columnWidth);
    table->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        table->setRowHeight(r, rowHeight);
    return table;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string dir = writeGameData();
    QApplication app(argc, argv);

    StoreDataService* store = StoreDataService::getInstance();
    std::vector<const Artifact*> artifacts;
    for (IProduct* p : *store->getCatalog()->getProducts(ProductTypeArtifact)) {
        // Half of them held, so the page shows all of them with the not-owned ones after.
        p->setHeldCount(p->order() % 2 ? 3 : 0);
        artifacts.push_back(static_cast<const Artifact*>(p));
    }
    std::vector<const IProduct*> heroes;
    for (IProduct* p : *store->getCatalog()->getProducts(ProductTypeHero))
        heroes.push_back(p);
    if (artifacts.size() != std::size_t(kArtifacts) || heroes.size() != std::size_t(kHeroes))
        std::printf("game data: %zu artifacts and %zu heroes, %d and %d expected\n", artifacts.size(), heroes.size(),
                    kArtifacts, kHeroes);

    // Each side releases the cells it replaced and runs the posted work (polish, layout, paint),
    // as after a player's click.
    const auto settle = [] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    // The thread's CPU for a piece of work and what it posted.
    const auto cpuOf = [&](const auto& work) {
        const double t0 = benchutil::threadCpuNs();
        work();
        settle();
        return benchutil::threadCpuNs() - t0;
    };

    {
        QWidget host;
        host.resize(1180, 487);
        auto* page = new CWWidgetArtifactPage(&host);
        host.show();
        page->onBtnOwned(false); // every artifact
        QWidget peerHost;
        peerHost.resize(1180, 487);
        QTableWidget* table = bareGrid(&peerHost, 9, 127, (kArtifacts + 8) / 9, 132);
        peerHost.show();
        settle();
        const auto ours = [&] { return cpuOf([&] { page->refresh(); }); };
        const auto peer = [&] {
            return cpuOf([&] {
                for (int i = 0; i < kArtifacts; ++i) {
                    auto* card = new CWWidgetArtifactCard();
                    card->setArtifact(artifacts[std::size_t(i)]);
                    table->setCellWidget(i / 9, i % 9, card);
                }
            });
        };
        const auto m = benchutil::measuredMedians(ours, peer, 7);
        report("artifact page: refresh of 300 cards vs the same cards placed in a bare grid", m.first, m.second, 1.5);
    }
    {
        QWidget host;
        host.resize(1180, 487);
        auto* page = new CWWidgetArtifactExchange(&host);
        host.show();
        page->onBtnExchangeable(false); // every hero
        QWidget peerHost;
        peerHost.resize(1180, 487);
        QTableWidget* table = bareGrid(&peerHost, 8, 140, (kHeroes + 7) / 8, 215);
        peerHost.show();
        settle();
        const auto ours = [&] { return cpuOf([&] { page->refresh(); }); };
        const auto peer = [&] {
            return cpuOf([&] {
                for (int i = 0; i < kHeroes; ++i) {
                    auto* card = new CWWidgetHeroCardExt();
                    card->setProduct(heroes[std::size_t(i)]);
                    card->setButtonState(i % 3);
                    table->setCellWidget(i / 8, i % 8, card);
                }
            });
        };
        const auto m = benchutil::measuredMedians(ours, peer, 7);
        report("exchange page: refresh of 150 hero cards vs the same cards placed in a bare grid", m.first, m.second,
               1.5);
    }

    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
