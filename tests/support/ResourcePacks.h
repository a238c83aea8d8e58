#pragma once
// The two picture packs of the program, registered once per test program as LobbyUI::init does,
// so that a widget's picture path is checked against what the build painted.
#include <QResource>
#include <QString>

#include <cstdlib>

namespace testsupport {

inline bool registerResourcePacks()
{
    static const bool registered = [] {
        const QString dir = QString::fromLocal8Bit(std::getenv("LOBBY_TEST_BIN_DIR")) + "/resources";
        return QResource::registerResource(dir + "/newRes.rcc") &&
               QResource::registerResource(dir + "/newLauncher.rcc");
    }();
    return registered;
}

} // namespace testsupport
