// The icon page of the decoration store reloads its whole grid on every showing and every store
// answer: 500 icons admitted, sorted and made anew as priced cards (reload) against making the
// same 500 portrait cards bare, without a product, in a table of that size, the old ones released
// and the posted work run the same way on both sides (goal: at most 3 times).
// Offscreen, single thread, CPU time, median of alternating runs.
#include "GuiCpu.h"
#include "HeroGameData.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "UI/Store/CWidgetPortraitStore.h"
#include "Products/IProduct.h"
#include "Products/IProducts.h"
#include "Products/ProductCatalog.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWWidgetPortraitCard.h"
#include "UI/Toolkit/CustomizedTableWidget.h"

namespace {

const int kIcons = 500;

std::string iconSection()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<account_icon>\n";
    for (int i = 1; i <= kIcons; ++i) {
        const std::string n = std::to_string(i);
        xml += "  <icon key=\"Icon_" + n + "\" id=\"" + std::to_string(1000 + i) + "\" name=\"Icon_" + n + "\" orderNo=\""
               + n + "\" ChnName=\"Icon " + n + "\" path=\"icon/i" + std::to_string(i % 7) + ".png\" type=\"0\" date=\""
               + std::to_string(1700000000 + (i * 37) % 211) + "\"/>\n";
    }
    return xml + "</account_icon>\n";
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

void runPosted()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string dir = benchutil::writeHeroGameData("<hero_related/>\n", "portrait-store-bench");
    std::ofstream(dir + "/account_icon.xml") << iconSection();
    std::ofstream(dir + "/config/path.ini", std::ios::app) << "account_icon_xml=" << dir << "/account_icon.xml\n";
    QApplication app(argc, argv);

    // The shop's view: every icon on sale with both prices, a tenth owned.
    IProducts* icons = StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeIcon);
    int listed = 0;
    for (IProduct* icon : *icons) {
        if (!icon)
            continue;
        icon->setOnSale(true);
        icon->setGoldPrice(100 + icon->order() % 13 * 10);
        icon->setCashPrice(icon->order() % 5);
        icon->setOwned(icon->order() % 10 == 0);
        ++listed;
    }

    QWidget host;
    host.resize(1180, 485);
    auto* page = new CWidgetPortraitStore(&host);
    page->setMode(1);
    host.show();
    page->reload();
    if (listed != kIcons || page->shown().size() != std::size_t(kIcons))
        std::printf("portrait page: %d icons, %zu listed, %d expected\n", listed, page->shown().size(), kIcons);

    QWidget peerHost;
    peerHost.resize(1180, 485);
    auto* table = new CustomizedTableWidget(&peerHost);
    table->setGeometry(15, 45, 1140, 435);
    peerHost.show();

    const auto ours = [&] {
        return benchutil::guiCpuNs([&] {
            page->reload();
            runPosted();
        });
    };
    const auto peer = [&] {
        return benchutil::guiCpuNs([&] {
            table->clearAndScrollTop();
            table->setColumnCount(10);
            table->setRowCount(kIcons / 10);
            for (int c = 0; c < 10; ++c)
                table->setColumnWidth(c, 112);
            for (int r = 0; r < kIcons / 10; ++r)
                table->setRowHeight(r, 145);
            for (int i = 0; i < kIcons; ++i)
                table->setCellWidget(i / 10, i % 10, new CWWidgetPortraitCard());
            runPosted();
        });
    };
    const auto m = benchutil::measuredMedians(ours, peer, 7);
    report("icon page: reload of 500 priced icon cards vs 500 bare portrait cards in the table", m.first, m.second,
           3.0);

    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
