// The real program on Xvfb draws its window from the packs: many colours, none covering the
// window, and visibly different from a run whose path.ini points at missing packs.
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <map>

#include <unistd.h>

#include "support/XvfbSession.h"

namespace {

QString binDir()
{
    return QString::fromLocal8Bit(std::getenv("LOBBY_TEST_BIN_DIR"));
}

// The shipped path.ini with every relative path made absolute (the program runs from a copy),
// and the two packs pointed wherever the test says.
bool writeConfig(const QString& dir, const QString& packDir, int run)
{
    QFile in(binDir() + QStringLiteral("/config/path.ini"));
    QFile out(dir + QStringLiteral("/path.ini"));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    QTextStream o(&out);
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.startsWith(QLatin1Char(';'))) {
            o << line << '\n';
            continue;
        }
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("game_data_resource"))
            value = packDir + QStringLiteral("/newRes.rcc");
        else if (key == QLatin1String("new_launcher_resource"))
            value = packDir + QStringLiteral("/newLauncher.rcc");
        else if (!value.startsWith(QLatin1Char('/')))
            value = binDir() + QLatin1Char('/') + value;
        o << key << '=' << value << '\n';
    }
    QFile common(dir + QStringLiteral("/common.ini"));
    if (!common.open(QIODevice::WriteOnly))
        return false;
    common.write(QStringLiteral("[common]\napp_singleton_mutex=look-xvfb-%1-%2\n").arg(getpid()).arg(run).toUtf8());
    return true;
}

struct Shot
{
    XwdImage image;
    QRect window;       // bounding box of the lit pixels
    std::string errors; // the end of the program's standard error, to explain a run that never settled
};

// The end of the program's standard error, for a failure message.
std::string errorsOf(const Shot& shot)
{
    return shot.errors.empty() ? "(no standard error kept)" : "standard error of the run:\n" + shot.errors;
}

// Starts the program, waits for its window to settle, takes the screen, ends the program.
Shot runLobby(XvfbSession& xvfb, const QString& packDir, int run)
{
    Shot shot;
    QTemporaryDir lobbyDir(binDir() + QStringLiteral("/look-XXXXXX"));
    QTemporaryDir configDir;
    if (!lobbyDir.isValid() || !configDir.isValid() || !writeConfig(configDir.path(), packDir, run))
        return shot;
    // The program as a hard link (or a copy), not a symbolic one: its own folder, where it writes
    // its log, is then this run's, which goes with it; other test programs running beside this one
    // share the build's folder.
    const QString exe = lobbyDir.filePath(QStringLiteral("QorLobby"));
    const QString program = binDir() + QStringLiteral("/QorLobby");
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(exe).constData()) != 0 &&
        !QFile::copy(program, exe))
        return shot;
    const QString errorLog = lobbyDir.filePath(QStringLiteral("stderr.txt"));
    const pid_t lobby = spawnProgram({exe.toStdString()}, lobbyDir.path().toStdString(),
                                     {xvfb.displayEnv(), "QT_QPA_PLATFORM=xcb",
                                      "LOBBY_CONFIG_DIR=" + configDir.path().toStdString()},
                                     errorLog.toStdString());
    // Lit, then unchanged between two looks 300 ms apart; a window that keeps animating is taken
    // as it is after 20 looks.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string last;
    int litLooks = 0;
    while (std::chrono::steady_clock::now() < end && litLooks < 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XwdImage image = xvfb.screen();
        if (!image.ok)
            continue;
        long lit = 0;
        QRect box;
        std::string pixels;
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x)
                if (const uint32_t p = image.pixel(x, y)) {
                    ++lit;
                    box |= QRect(int(x), int(y), 1, 1);
                    pixels.append(reinterpret_cast<const char*>(&p), 3);
                }
        if (lit < 1280L * 730 * 9 / 10)
            continue;
        ++litLooks;
        shot.image = image;
        shot.window = box;
        if (pixels == last)
            break;
        last = pixels;
    }
    int status = 0;
    endProgram(lobby, &status, std::chrono::seconds(60));
    QFile errors(errorLog);
    if (errors.open(QIODevice::ReadOnly))
        shot.errors = errors.readAll().right(4096).toStdString();
    return shot;
}

} // namespace

TEST(LookOnXvfb, TheWindowDrawsFromThePacks)
{
    XvfbSession xvfb(1400, 800);
    if (!xvfb.up())
        GTEST_SKIP() << xvfb.why();
    const Shot drawn = runLobby(xvfb, binDir() + QStringLiteral("/resources"), 1);
    ASSERT_TRUE(drawn.image.ok) << "the window never settled; " << errorsOf(drawn);
    const QRect w = drawn.window;
    EXPECT_GE(w.width(), 1280);
    EXPECT_GE(w.height(), 730);

    std::map<uint32_t, long> colours;
    for (int y = w.top(); y <= w.bottom(); ++y)
        for (int x = w.left(); x <= w.right(); ++x)
            ++colours[drawn.image.pixel(uint32_t(x), uint32_t(y))];
    long most = 0;
    for (const auto& c : colours)
        most = std::max(most, c.second);
    const long area = long(w.width()) * w.height();
    EXPECT_GE(colours.size(), 16u) << "colours in the window";
    EXPECT_LE(most * 10, area * 9) << "one colour covers " << most * 100 / area << "% of the window";

    const Shot bare = runLobby(xvfb, binDir() + QStringLiteral("/missing-packs"), 2);
    ASSERT_TRUE(bare.image.ok) << "the window without packs never settled; " << errorsOf(bare);
    long differing = 0;
    for (int y = w.top(); y <= w.bottom(); ++y)
        for (int x = w.left(); x <= w.right(); ++x)
            if (bare.image.pixel(uint32_t(x), uint32_t(y)) != drawn.image.pixel(uint32_t(x), uint32_t(y)))
                ++differing;
    EXPECT_GE(differing * 20, area) << "only " << differing << " pixels differ without the packs";
}
