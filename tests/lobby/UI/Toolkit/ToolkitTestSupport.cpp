/*
 * Installs a translator for one scope, builds the path of a translation file, and waits for a
 * condition while Qt events keep running.
 */
#include "ToolkitTestSupport.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdlib>

namespace toolkittest {

ScopedTranslator::ScopedTranslator(QTranslator* translator)
    : translator_(translator)
{
    QCoreApplication::installTranslator(translator_);
}

ScopedTranslator::~ScopedTranslator()
{
    QCoreApplication::removeTranslator(translator_);
}

QString builtTranslationFile(const std::string& lang)
{
    const char* bin = std::getenv("LOBBY_TEST_BIN_DIR");
    // Without the environment variable, the folder of the running program is used.
    const QString dir = bin ? QString::fromLocal8Bit(bin) : QCoreApplication::applicationDirPath();
    return dir + "/translations/lobby_" + QString::fromStdString(lang) + ".qm";
}

bool waitFor(const std::function<bool()>& cond, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is tested before the clock, so even a zero deadline tests it once.
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

} // namespace toolkittest
