// The friends list rebuilds each row's membership badges: updateIcons on 200 rows against setting
// the same pictures on bare labels made for each row (the minimal loop that shows them). Goal: at
// most 1.5 times the bare labels, the Zu section parsed once before either side runs. CPU time of
// the GUI thread including posted events, medians of alternating runs, offscreen.
#include "GuiCpu.h"
#include "../CpuMedians.h"
#include "Data/ZuIdentifier.h"
#include "DataResLoader/GameDataConfig.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/Toolkit/QClickableLabel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

const int kRows = 200;

Data::ZuIdentifier recordOf(int row)
{
    // A realistic mix: most friends have one or two memberships, some yearly, some a net bar.
    Data::ZuIdentifier z;
    z.vipLevel = uint8_t(row % 17);
    z.blueLevel = uint8_t((row * 7) % 19);
    z.netcafeLevel = uint8_t(row % 4);
    return z;
}

// What a row shows, read from the section the way the row reads it: (picture, width) pairs.
std::vector<std::pair<QString, int>> picturesOf(const CWWidgetZuIdentifier& row)
{
    std::vector<std::pair<QString, int>> out;
    for (const QString& path : row.iconPaths())
        out.emplace_back(path, 0);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].second = row.labels()[i]->width();
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir config;
    QFile paths(config.filePath("path.ini"));
    if (!paths.open(QIODevice::WriteOnly))
        return 2;
    paths.write(QByteArray("[path]\nzu_xml=") + LOBBY_SOURCE_DIR "/data/game_data/zu.xml\n");
    paths.close();
    setenv("LOBBY_CONFIG_DIR", config.path().toUtf8().constData(), 1);
    QApplication app(argc, argv);
    if (g_gameDataConfig.getZuItems().records.empty()) {
        std::fprintf(stderr, "the Zu section did not load\n");
        return 2;
    }

    QWidget list;
    list.resize(300, kRows * 22);
    std::vector<CWWidgetZuIdentifier*> rows;
    std::vector<std::vector<std::pair<QString, int>>> shown;
    std::vector<QWidget*> bare;
    std::vector<std::vector<QLabel*>> bareLabels(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows.push_back(new CWWidgetZuIdentifier(&list));
        rows.back()->move(0, i * 22);
        rows.back()->updateIcons(recordOf(i), false);
        shown.push_back(picturesOf(*rows.back()));
        bare.push_back(new QWidget(&list));
        bare.back()->setGeometry(150, i * 22, 103, 20);
    }
    list.show();

    const char* runsText = std::getenv("BADGE_BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 15);
    const auto m = benchutil::measuredMedians(
        [&] {
            return benchutil::guiCpuNs([&] {
                for (int i = 0; i < kRows; ++i)
                    rows[i]->updateIcons(recordOf(i), false);
            });
        },
        [&] {
            return benchutil::guiCpuNs([&] {
                for (int i = 0; i < kRows; ++i) {
                    for (QLabel* label : bareLabels[i])
                        delete label;
                    bareLabels[i].clear();
                    int x = 0;
                    for (const auto& picture : shown[i]) {
                        QLabel* label = new QLabel(bare[i]);
                        label->setGeometry(x, 0, picture.second, 20);
                        label->setPixmap(QPixmap(picture.first));
                        label->show();
                        bareLabels[i].push_back(label);
                        x += picture.second;
                    }
                }
            });
        },
        runs);
    const double ratio = m.first / m.second;
    std::printf("CPU time of the GUI thread, medians of %d alternating runs\n", runs);
    std::printf("badge rows rebuilt, %d rows: %8.3f ms, bare labels %8.3f ms, ratio %.2f (goal <= 1.5) %s\n", kRows,
                m.first / 1e6, m.second / 1e6, ratio, ratio <= 1.5 ? "met" : "not met");
    return 0;
}
