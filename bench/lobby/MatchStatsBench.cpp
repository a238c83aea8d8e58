// The post-match screens, offscreen, each against a peer measured in the same run:
// - the statistics page loading a record whose ten players carry six distinct items each (60 DDS
//   textures of 128 x 128, DXT1 and DXT5 by turns) until every card shows its items, against the
//   same rows drawn by bare Qt labels (BarePage: the texts the page shows, the same pictures,
//   backgrounds, textures and reveal ticks, no style sheets): what any page showing the rows must
//   do (goal: at most 1.3 times the bare rows). On both sides the own row's band sweeps on from
//   load to load, so each side is timed with its band wherever its sweep stands. Printed beside it
//   without a goal: reading and decoding the 60 files with the lobby's DDS reader alone, about an
//   eighth of what any page showing them spends. CPU time of the GUI thread (the reveal timer's
//   waits cost none; the own row's sweep runs during the reveal on both sides), medians of
//   alternating runs. Against the bare rows each side's window shows alone while it is timed: both
//   bands sweep on the GUI thread, and the other side's would be charged to it;
// - the post-match screen left idle after its whole sequence (reward animation, then the item
//   reveal), over two whole sweeps of the own row's band (5 s) after one untimed sweep on both sides
//   (the screen idles for minutes; the first sweep is printed on its own), against an empty window
//   of the same size over loops as long; goal: the extra process CPU time within 2% of one core (each
//   of the band's 25 frames a second is Qt's repaint of the row with its labels). The band's frames
//   cost more while it lies wholly within the row than while it enters or leaves it: a window of
//   whole sweeps takes in each place of the band once, wherever the sweep stands when it opens.
// MATCHSTATS_GRAB_DIR=folder saves the page once shown and the own row with its band at a few places
// as PNGs, then the bare rows once shown (bare.png), and ends: two builds'
// files compared byte for byte show that a change left what the player sees, and bare.png beside
// page.png that the bare rows show the same.
#include "../CpuMedians.h"
#include "Data/ChatStructure.h"
#include "Data/MatchStatStructure.h"
#include "DataPool/LogicState.h"
#include "DataResLoader/DDSHandler.h"
#include "DataResLoader/GameDataConfig.h"
#include "FileStore.h"
#include "LobbyUI.h"
#include "Services/UISvcMatchRecord.h"
#include "Services/UISvcRegistry.h"
#include "Services/UISvcTeamFinder.h"
#include "SingletonT.h"
#include "UI/MatchStats/CWWidgetBattleStatPage.h"
#include "UI/MatchStats/CWWidgetNavTabBarStat.h"
#include "UI/MatchStats/CWWidgetStatCard.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UILogic.h"

#include <boost/make_shared.hpp>
#include <boost/thread/thread.hpp>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QResource>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const int kSide = 128;
const int kItemsPerPlayer = 6;

QByteArray ddsFile(int side, std::uint32_t fourCC, const QByteArray& blocks)
{
    std::uint32_t words[32] = {0x20534444, 124, 0x1007, std::uint32_t(side), std::uint32_t(side)};
    words[19] = 32;
    words[20] = 0x4; // compressed
    words[21] = fourCC;
    words[27] = 0x1000;
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words) + blocks;
}

// The texture folder and the configuration that names it; the item keys in record order.
struct Textures
{
    QTemporaryDir dir;
    std::vector<std::string> keys;
    std::vector<std::wstring> paths;

    bool write()
    {
        if (!dir.isValid() || !QDir(dir.path()).mkpath("config") || !QDir(dir.path()).mkpath("textures/items"))
            return false;
        std::mt19937 random(52);
        for (int p = 0; p < Data::MatchStatStructure::kPlayerSlots; ++p) {
            for (int k = 0; k < kItemsPerPlayer; ++k) {
                const std::string key = "item_" + std::to_string(p) + "_" + std::to_string(k);
                const bool dxt1 = (p * kItemsPerPlayer + k) % 2 == 0;
                // Any block bytes decode; noise keeps the colour paths from being all alike.
                QByteArray blocks((kSide / 4) * (kSide / 4) * (dxt1 ? 8 : 16), '\0');
                for (char& c : blocks)
                    c = char(random() & 0xFF);
                const QString file = dir.filePath(QString::fromStdString("textures/items/" + key + ".dds"));
                QFile out(file);
                if (!out.open(QIODevice::WriteOnly)
                    || out.write(ddsFile(kSide, dxt1 ? 0x31545844 : 0x35545844, blocks)) < 0)
                    return false;
                keys.push_back(key);
                paths.push_back(file.toStdWString());
            }
        }
        const QByteArray paths = "[path]\ngame_textures_folder=" + dir.filePath("textures").toUtf8() + "/\n";
        const QByteArray game = "[inventory_default]\npath=items/{key}.dds\n";
        QFile pathIni(dir.filePath("config/path.ini"));
        QFile gameIni(dir.filePath("config/game.ini"));
        if (!pathIni.open(QIODevice::WriteOnly) || pathIni.write(paths) < 0 || !gameIni.open(QIODevice::WriteOnly)
            || gameIni.write(game) < 0)
            return false;
        setenv("LOBBY_CONFIG_DIR", dir.filePath("config").toLocal8Bit().constData(), 1);
        return true;
    }
};

// A finished match as the server sends it: the local player at slot 7, ten players with their
// scores and six items each.
Data::MatchStatStructure matchRecord(const std::vector<std::string>& keys)
{
    Data::MatchStatStructure record;
    record.matchClass = 1;
    record.matchId = "555";
    record.map = "brackmoor";
    record.timePlayed = "1834";
    record.winningTeam = "2";
    record.localTeamWon = true;
    for (int s = 0; s < Data::MatchStatStructure::kPlayerSlots; ++s) {
        Data::MatchPlayerStat& p = record.players[s];
        p.accountId = std::to_string(2000 + s);
        p.nickname = "player" + std::to_string(s);
        p.heroClientName = s % 2 ? "Hero_Bar" : "Hero_Foo";
        p.level = "30";
        p.newLevel = "30";
        p.matchId = "555";
        p.team = s < 5 ? "1" : "2";
        p.heroKills = std::to_string(3 + s);
        p.deaths = std::to_string(9 - s);
        p.heroAssists = std::to_string(2 * s);
        p.gold = std::to_string(9000 + 731 * s);
        p.proficiency.level = "3";
        p.inventorySlots.assign(keys.begin() + s * kItemsPerPlayer, keys.begin() + (s + 1) * kItemsPerPlayer);
        record.killsByTeam[p.team] += 3 + s;
        record.deathsByTeam[p.team] += 9 - s;
        record.assistsByTeam[p.team] += 2 * s;
        record.goldByTeam[p.team] += 9000 + 731 * s;
    }
    record.players[7].accountId = "1001";
    record.localPlayerName = record.players[7].nickname;
    record.localPosition = 7;
    return record;
}

// Runs the event loop until done holds; false at the deadline.
bool runUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Waiting blocks until an event comes; this one makes sure one comes to check the deadline.
    QTimer wake;
    wake.start(200);
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();
    return true;
}

bool decodeFile(const std::wstring& path)
{
    char* data = nullptr;
    std::uint32_t size = 0;
    if (!LoadFile(path, FileKind::Texture, &data, &size))
        return false;
    std::unique_ptr<char, void (*)(char*)> buffer(data, [](char* p) { FreeFileBuffer(p); });
    QBuffer device;
    device.setData(QByteArray::fromRawData(data, int(size)));
    device.open(QIODevice::ReadOnly);
    DDSHandler handler;
    handler.setDevice(&device);
    QImage image;
    return handler.canRead() && handler.read(&image) && image.width() == kSide;
}

// The texts the page shows (after it has put its own names in), for the bare rows to show the same:
// the match's map, time and mode, and each row's nickname and hero.
struct ShownTexts
{
    QString map, time, mode;
    QString nickname[10], hero[10];
};

ShownTexts textsShownBy(const QWidget& page)
{
    ShownTexts shown;
    const auto textOf = [](const QWidget* in, const char* name) {
        const QLabel* label = in ? in->findChild<QLabel*>(name) : nullptr;
        return label ? label->text() : QString();
    };
    shown.map = textOf(&page, "lblMap");
    shown.time = textOf(&page, "lblTime");
    shown.mode = textOf(&page, "lblMode");
    // The reward page names its cards alike: the rows are the statistics page's.
    const QWidget* rows = page.findChild<QWidget*>("battleStatisticsPage");
    for (int r = 0; r < 10; ++r) {
        const QWidget* card = rows ? rows->findChild<QWidget*>(QString("player%1").arg(r + 1)) : nullptr;
        shown.nickname[r] = textOf(card, "nickname");
        shown.hero[r] = textOf(card, "hero");
    }
    return shown;
}

// The statistics page's ten rows as plain Qt draws them: no style sheets, the same texts, pictures,
// backgrounds and item textures (read, decoded, scaled and flipped as the page does), one row's
// items per tick of a 33 ms timer, and the own row's band sweeping, in a window of the same size.
// What any page that shows what the page shows must do; the page against it is what the page costs
// beyond.
class BarePage : public QWidget
{
public:
    explicit BarePage(QWidget* parent) : QWidget(parent)
    {
        setGeometry(0, 0, 1280, 730);
        setAutoFillBackground(true);
        QWidget* tabs = new QWidget(this);
        tabs->setGeometry(75, 100, 1180, 45);
        fill(tabs, QColor(5, 0, 3, 170));
        picture(tabs, ":/newLauncher/matchStats/title_RESULT.png", 0, 0, 171, 45)->setScaledContents(true);
        for (int i = 0; i < 3; ++i)
            picture(tabs, ":/newLauncher/matchStats/btn_stats.png", 246 + 96 * i, 10, 88, 27);
        QWidget* mapTimeMode = new QWidget(this);
        mapTimeMode->setGeometry(948, 112, 271, 22);
        map_ = text(mapTimeMode, 0, 0, 71, 22);
        time_ = text(mapTimeMode, 95, 1, 51, 22);
        mode_ = text(mapTimeMode, 159, 0, 111, 22);
        fill(text(mapTimeMode, 75, 5, 1, 12), QColor(0x7d, 0x7e, 0x89));
        fill(text(mapTimeMode, 150, 5, 1, 12), QColor(0x7d, 0x7e, 0x89));
        QWidget* statPage = new QWidget(this);
        statPage->setGeometry(75, 153, 1180, 474);
        fill(text(statPage, 0, 0, 1212, 123), QColor(0, 0, 0, 170));
        header_[0] = text(statPage, 270, 70, 191, 27);
        header_[1] = text(statPage, 714, 70, 211, 27);
        picture(statPage, ":/newLauncher/matchStats/win2.png", 494, 20, 89, 89);
        picture(statPage, ":/newLauncher/matchStats/lost2.png", 594, 20, 89, 89);
        picture(statPage, ":/newLauncher/matchStats/line.png", 584, 30, 15, 84);
        for (int r = 0; r < 10; ++r) {
            Row& row = rows_[r];
            row.box = new QWidget(statPage);
            row.box->setGeometry(r < 5 ? 0 : 594, 129 + (r % 5) * 66, 586, 62);
            row.band = picture(row.box, ":/newLauncher/background/flicker.png", 0, 0, 586, 62);
            row.band->setScaledContents(true);
            row.band->hide();
            row.avatar = picture(row.box, "", 0, 0, 99, 62);
            row.nickname = text(row.box, 99, 6, 201, 24);
            row.hero = text(row.box, 99, 30, 81, 21);
            row.level = text(row.box, 184, 30, 35, 16);
            for (int i = 0; i < 5; ++i)
                row.stars[i] = picture(row.box, ":/newLauncher/heroPicking/star_full.png", 223 + 16 * i, 30, 16, 16);
            picture(row.box, ":/newLauncher/matchStats/kill.png", 300, 34, 18, 18);
            picture(row.box, ":/newLauncher/matchStats/gold02.png", 300, 10, 18, 18);
            row.score = text(row.box, 324, 34, 95, 21);
            row.gold = text(row.box, 324, 10, 45, 21);
            for (int i = 0; i < 6; ++i)
                row.items[i] = picture(row.box, "", 376 + 34 * i, 16, 30, 30);
        }
        sweep_.setPropertyName("pos");
        sweep_.setDuration(2500);
        sweep_.setLoopCount(-1);
    }

    void load(const Data::MatchStatStructure& record, const ShownTexts& shown)
    {
        record_ = &record;
        map_->setText(shown.map);
        time_->setText(shown.time);
        mode_->setText(shown.mode);
        header_[0]->setText(QString("[ %1 / %2 / %3 ]").arg(record.killsByTeam.at("2")).arg(record.deathsByTeam.at("2"))
                                .arg(record.assistsByTeam.at("2")));
        header_[1]->setText(QString("[ %1 / %2 / %3 ]").arg(record.killsByTeam.at("1")).arg(record.deathsByTeam.at("1"))
                                .arg(record.assistsByTeam.at("1")));
        const QPixmap empty(":/newLauncher/matchStats/default.png");
        for (int r = 0; r < 10; ++r) {
            const Data::MatchPlayerStat& p = record.players[entry(r)];
            Row& row = rows_[r];
            row.nickname->setText(shown.nickname[r]);
            row.hero->setText(shown.hero[r]);
            row.level->setText("LV " + QString::fromStdString(p.level));
            row.score->setText(QString("%1/%2/%3").arg(QString::fromStdString(p.heroKills))
                                   .arg(QString::fromStdString(p.deaths)).arg(QString::fromStdString(p.heroAssists)));
            row.gold->setText(QString::fromStdString(p.gold));
            for (QLabel* item : row.items)
                item->setPixmap(empty);
            const bool self = p.nickname == record.localPlayerName;
            // The others' rows are dimmed; the own row's amber panel lies under its band.
            fill(row.box, self ? QColor(195, 144, 80, 204) : QColor(5, 0, 3, 140));
            row.band->setVisible(self);
            if (self) {
                if (sweep_.targetObject() != row.band) {
                    sweep_.stop();
                    sweep_.setTargetObject(row.band);
                    sweep_.setStartValue(QPoint(-586, 0));
                    sweep_.setEndValue(QPoint(586, 0));
                }
                // As the page's band: a sweep already going on goes on where it stands. Restarted
                // at each load, the band would only ever be timed entering the row, where its
                // frames repaint a sliver of it.
                sweep_.start();
            }
        }
        revealed_ = 0;
        timer_ = startTimer(33, Qt::CoarseTimer);
    }

    int decodes() const { return decodes_; }

protected:
    // As the page's band does: a sweep nobody sees rests, so a hidden window costs the side timed
    // beside it nothing.
    void hideEvent(QHideEvent*) override
    {
        if (sweep_.state() == QAbstractAnimation::Running)
            sweep_.pause();
    }
    void showEvent(QShowEvent*) override
    {
        if (sweep_.state() == QAbstractAnimation::Paused)
            sweep_.resume();
    }

    void timerEvent(QTimerEvent*) override
    {
        if (revealed_ == 10) {
            killTimer(timer_);
            return;
        }
        const int r = revealed_++;
        const std::vector<std::string>& keys = record_->players[entry(r)].inventorySlots;
        for (std::size_t i = 0; i < keys.size() && i < 6; ++i) {
            QImage image;
            ++decodes_;
            if (g_gameDataConfig.loadGameTexture(keys[i], image, 30))
                rows_[r].items[i]->setPixmap(QPixmap::fromImage(image.mirrored(false, true)));
        }
    }

private:
    struct Row
    {
        QWidget* box;
        QLabel* band;
        QLabel* avatar;
        QLabel* nickname;
        QLabel* hero;
        QLabel* level;
        QLabel* stars[5];
        QLabel* score;
        QLabel* gold;
        QLabel* items[6];
    };

    template <typename W>
    static W* fill(W* widget, const QColor& colour)
    {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
        return widget;
    }

    static QLabel* text(QWidget* parent, int x, int y, int w, int h)
    {
        QLabel* label = new QLabel(parent);
        label->setGeometry(x, y, w, h);
        // Names and texts are shown as text, as the page's labels show them.
        label->setTextFormat(Qt::PlainText);
        return label;
    }

    static QLabel* picture(QWidget* parent, const char* path, int x, int y, int w, int h)
    {
        QLabel* label = text(parent, x, y, w, h);
        if (*path)
            label->setPixmap(QPixmap(path));
        return label;
    }

    // The local player's team in rows 0 to 4, as on the page.
    int entry(int row) const { return record_->localPosition < 5 ? row : (row + 5) % 10; }

    const Data::MatchStatStructure* record_ = nullptr;
    QLabel* header_[2];
    QLabel* map_;
    QLabel* time_;
    QLabel* mode_;
    Row rows_[10];
    QPropertyAnimation sweep_;
    int revealed_ = 0;
    int timer_ = 0;
    int decodes_ = 0;
};

// Shows one side's window alone, painted, before that side is timed: the other side's sweep would
// otherwise run on the same thread through the timed part.
bool showAlone(QWidget* shown, QWidget* hidden)
{
    hidden->hide();
    shown->show();
    const bool exposed = runUntil([&] { return shown->windowHandle() && shown->windowHandle()->isExposed(); }, 5000);
    QApplication::processEvents();
    return exposed;
}

bool pageAgainstDecoding(const Textures& textures, const Data::MatchStatStructure& record, int runs)
{
    QWidget window;
    window.resize(1280, 730);
    CWWidgetBattleStatPage page(&window);
    page.setGeometry(0, 0, 1280, 730);
    page.setRecordView(true);
    window.show();
    QApplication::processEvents();

    bool ok = true;
    auto ours = [&] {
        QApplication::processEvents();
        const int before = page.itemTextures().decodes();
        const double t0 = benchutil::threadCpuNs();
        page.loadMatchStatistics(&record);
        page.showStatisticsPage();
        const bool shown = runUntil([&] { return page.itemTextures().decodes() - before >= int(textures.keys.size()); },
                                    10000);
        const double spent = benchutil::threadCpuNs() - t0;
        ok = ok && shown && page.itemTextures().decodes() - before == int(textures.keys.size());
        return spent;
    };
    auto peer = [&] {
        const double t0 = benchutil::threadCpuNs();
        for (const std::wstring& path : textures.paths)
            ok = decodeFile(path) && ok;
        return benchutil::threadCpuNs() - t0;
    };
    if (const char* folder = std::getenv("MATCHSTATS_GRAB_DIR")) {
        // For a check that a change leaves the pixels: the page once shown, and the own row with
        // its band at a few places.
        ours();
        QApplication::processEvents();
        const QDir out(folder);
        ok = window.grab().save(out.filePath("page.png")) && ok;
        for (CWFlickeringBackground* band : page.findChildren<CWFlickeringBackground*>()) {
            if (!band->isSweeping())
                continue;
            QWidget* card = band->parentWidget();
            for (int t : {0, 400, 1000, 1250, 1700, 2400}) {
                band->animation()->setCurrentTime(t);
                ok = card->grab().save(out.filePath(QString("band%1.png").arg(t))) && ok;
            }
        }
        // The bare rows once shown, to set beside the page: they must show what it shows.
        QWidget bareWindow;
        bareWindow.resize(1280, 730);
        BarePage bare(&bareWindow);
        ok = showAlone(&bareWindow, &window) && ok;
        bare.load(record, textsShownBy(page));
        ok = runUntil([&] { return bare.decodes() >= int(textures.keys.size()); }, 10000) && ok;
        ok = bareWindow.grab().save(out.filePath("bare.png")) && ok;
        return ok;
    }
    if (const char* loads = std::getenv("MATCHSTATS_PROFILE_LOADS")) {
        // For a profiler: the page's loads alone, after a mark on standard error.
        std::fprintf(stderr, "loading\n");
        for (int i = 0, n = std::atoi(loads); i < n; ++i)
            ours();
        return ok;
    }
    const auto m = benchutil::measuredMedians(ours, peer, runs);
    if (!ok) {
        std::printf("statistics page: the page did not decode the 60 textures, or a file did not decode: "
                    "no comparison\n");
        return false;
    }
    const double ratio = m.first / m.second;
    std::printf("statistics page with 60 item textures %.2f ms, decoding the 60 DDS files alone %.2f ms "
                "(GUI thread CPU time, medians of %d alternating runs)\n",
                m.first / 1e6, m.second / 1e6, runs);
    std::printf("statistics page: %.2fx the decoding (information)\n", ratio);

    // The same page state, against the bare rows in a window of their own.
    QWidget bareWindow;
    bareWindow.resize(1280, 730);
    BarePage bare(&bareWindow);
    // The page has loaded the record: its texts are what the bare rows show.
    const ShownTexts shown = textsShownBy(page);
    bareWindow.show();
    QApplication::processEvents();
    auto plain = [&] {
        ok = showAlone(&bareWindow, &window) && ok;
        const int before = bare.decodes();
        const double t0 = benchutil::threadCpuNs();
        bare.load(record, shown);
        const bool revealed = runUntil([&] { return bare.decodes() - before >= int(textures.keys.size()); }, 10000);
        const double spent = benchutil::threadCpuNs() - t0;
        ok = ok && revealed;
        return spent;
    };
    auto oursAlone = [&] {
        ok = showAlone(&window, &bareWindow) && ok;
        return ours();
    };
    const auto b = benchutil::measuredMedians(oursAlone, plain, runs);
    if (!ok) {
        std::printf("statistics page: the bare rows did not show the 60 textures: no comparison\n");
        return false;
    }
    const double bareRatio = b.first / b.second;
    std::printf("statistics page %.2f ms, the same rows and textures on bare Qt labels %.2f ms "
                "(GUI thread CPU time, medians of %d alternating runs)\n",
                b.first / 1e6, b.second / 1e6, runs);
    std::printf("statistics page: %.2fx the bare rows (goal at most 1.3x) %s\n", bareRatio,
                bareRatio <= 1.3 ? "met" : "not met");
    return true;
}

// Process CPU nanoseconds of `seconds` of event loop with the window as it stands.
double idleLoop(double seconds)
{
    QApplication::processEvents();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    const double before = benchutil::processCpuNs();
    loop.exec();
    return benchutil::processCpuNs() - before;
}

bool idleAfterSequence(const Textures& textures, const Data::MatchStatStructure& record, int runs)
{
    // Set from the sweeping band at the first (warm-up) run of the screen; both sides loop as long.
    double seconds = 0;
    bool ok = true;
    std::vector<double> firstSweeps;
    auto ours = [&] {
        QWidget window;
        window.resize(1280, 730);
        CWWidgetNavTabBarStat screen(&window);
        screen.setGeometry(0, 0, 1280, 730);
        window.show();
        QApplication::processEvents();
        const int before = screen.statPage()->itemTextures().decodes();
        screen.setMatchStatistics(&record);
        // The items are revealed once the reward sequence has ended: the last decode ends both.
        ok = runUntil([&] {
            return screen.statPage()->itemTextures().decodes() - before >= int(textures.keys.size());
        }, 30000) && ok;
        if (seconds == 0) {
            for (const CWFlickeringBackground* band : screen.findChildren<CWFlickeringBackground*>()) {
                if (band->isSweeping())
                    seconds = 2 * band->animation()->duration() / 1000.0;
            }
        }
        if (seconds == 0) {
            ok = false;
            return 0.0;
        }
        // A player leaves the screen idle for minutes: the line is its steady state, after the first
        // sweep (printed on its own).
        firstSweeps.push_back(idleLoop(seconds / 2));
        return idleLoop(seconds);
    };
    auto peer = [&] {
        QWidget window;
        window.resize(1280, 730);
        window.show();
        QApplication::processEvents();
        idleLoop(seconds / 2); // as long as our side's first sweep
        return idleLoop(seconds);
    };
    const auto m = benchutil::measuredMedians(ours, peer, runs);
    if (!ok) {
        std::printf("idle: the post-match sequence did not end with every item shown and the own row's band "
                    "sweeping: no comparison\n");
        return false;
    }
    const double share = (m.first - m.second) / (seconds * 1e9) * 100.0;
    std::printf("idle: post-match screen %.1f ms CPU, empty window %.1f ms CPU over %.1f s of event loop, two "
                "whole sweeps of the band after one untimed sweep on both sides (process CPU time, medians of %d alternating runs)\n",
                m.first / 1e6, m.second / 1e6, seconds, runs);
    std::sort(firstSweeps.begin(), firstSweeps.end());
    std::printf("idle: the first sweep after the sequence, before the timed ones: %.1f ms CPU over %.2f s "
                "(median, information)\n", firstSweeps[firstSweeps.size() / 2] / 1e6, seconds / 2);
    std::printf("idle: extra load %.2f%% of one core (goal within 2%%) %s\n", share, share <= 2.0 ? "met" : "not met");
    return true;
}

int envRuns(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return std::max(1, text ? std::atoi(text) : fallback);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Textures textures;
    if (!textures.write()) {
        std::printf("cannot write the textures\n");
        return 1;
    }
    QApplication app(argc, argv);
    // The packs the lobby registers at start-up, beside the executable.
    const QString packs = QCoreApplication::applicationDirPath() + "/resources/";
    if (!QResource::registerResource(packs + "newRes.rcc") || !QResource::registerResource(packs + "newLauncher.rcc")) {
        std::printf("no resource packs in %s\n", packs.toLocal8Bit().constData());
        return 1;
    }
    DataPool::LogicState::allocateRecords();
    DataPool::LogicState::chatState_->accountId = "1001";
    DataPool::LogicState::chatState_->nickname = "player7";
    createLobbyUI();
    SingletonT<UILogic>::create();
    SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());
    SingletonT<UISvcRegistry>::create();
    SingletonT<UISvcRegistry>::getInstance()->initServices([](int id) -> boost::shared_ptr<UISvcBase> {
        if (id == SvcMatchRecord)
            return boost::make_shared<UISvcMatchRecord>();
        if (id == SvcTeamFinder)
            return boost::make_shared<UISvcTeamFinder>();
        return boost::shared_ptr<UISvcBase>();
    });

    const Data::MatchStatStructure record = matchRecord(textures.keys);
    bool ok = pageAgainstDecoding(textures, record, envRuns("MATCHSTATS_BENCH_RUNS", 15));
    if (std::getenv("MATCHSTATS_PROFILE_LOADS") || std::getenv("MATCHSTATS_GRAB_DIR"))
        return ok ? 0 : 1;
    ok = idleAfterSequence(textures, record, envRuns("MATCHSTATS_IDLE_RUNS", 5)) && ok;

    SingletonT<UISvcRegistry>::destroy();
    SingletonT<UILogic>::destroy();
    releaseLobbyUI();
    DataPool::LogicState::releaseSessionRecords();
    return ok ? 0 : 1;
}
