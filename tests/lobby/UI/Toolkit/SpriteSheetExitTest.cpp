// A large sheet still decoding on its worker when the application object goes: the decode ends (or
// is dropped) before the application is gone, none runs on through Qt's teardown. A program of its
// own: the test makes and deletes the application objects itself.
#include "UI/Toolkit/CWSpriteSheet.h"

#include "ToolkitTestUtil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

// The threads decoding a sheet in this process, by the name a worker carries while it decodes.
int decodeThreads()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
            std::string name;
            if (std::getline(comm, name) && name == "sheet-decode")
                ++count;
        }
        closedir(dir);
    }
    return count;
}

bool waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A sheet large enough that its decode (and the scaling to the drawn size) takes a while.
QString writeLargeSheet(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("large.png");
    return toolkit_test::noisyImage(QSize(3072, 3072)).save(path, "PNG") ? path : QString();
}

TEST(SpriteSheetExit, TheApplicationGoingEndsTheDecodeUnderWay)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "sprite_exit_tests";
    char* argv[] = {name, nullptr};
    QTemporaryDir dir;
    QString path;
    for (int round = 0; round < 2; ++round) {
        // The second application object is served as the first was: its decodes run on a worker.
        SCOPED_TRACE(round == 0 ? "first application" : "an application made after one went");
        auto app = std::make_unique<QApplication>(argc, argv);
        if (path.isEmpty())
            path = writeLargeSheet(dir);
        ASSERT_FALSE(path.isEmpty());
        auto sprite = std::make_unique<CWSpriteSheet>();
        sprite->resize(200, 200);
        sprite->loadSheet(path.toStdString());
        sprite->setFrameSize(1024, 1024);
        ASSERT_TRUE(waitFor([] { return decodeThreads() > 0; }, 5000)) << "the decode never went to a worker";
        sprite.reset(); // as the windows go before the application object
        ASSERT_GT(decodeThreads(), 0) << "the decode ended too soon to show anything";
        app.reset();
        EXPECT_EQ(decodeThreads(), 0) << "a decode runs on after the application went";
    }
}

} // namespace
