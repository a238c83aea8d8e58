#pragma once
// The GUI front object: the Qt application, the main window and the adapters through which the
// UI bridge drives the windows.
#include <QtGlobal>
#include <boost/shared_ptr.hpp>
#include <memory>

#include "View/FrameParts.h"

class TerminationWatcher;
class FrameHost;

// Lives on the main thread, which is the GUI thread; other threads never touch it. The parts the
// frame reads (the main window, the adapters, the slots, the application) are its FrameParts.
class LobbyUI : public FrameParts
{
public:
    LobbyUI();
    ~LobbyUI();
    LobbyUI(const LobbyUI&) = delete;
    LobbyUI& operator=(const LobbyUI&) = delete;

    void init(int argc, char* argv[]);
    // Shows the main window, starts the UI bridge and runs the event loop; returns its exit code.
    int run();
    void cleanup();

    // The quit road without asking the player (the system asked the lobby to end): the same answer
    // as a confirmed quit, then the window goes.
    void requestQuit();

private:
    // QApplication keeps a reference to the argument count for its whole life.
    int argc_ = 0;
    std::unique_ptr<TerminationWatcher> terminationWatcher_;
    // What the screens reach through LobbyHost, and the frame these parts through it: installed
    // while this object lives.
    std::unique_ptr<FrameHost> host_;
};

// Makes the front object, kept until releaseLobbyUI; its maker (the entry, a test) drives it. The
// frame and the screens reach it through its host only (UI/Window/FrameHost.h, UI/Toolkit/LobbyHost.h).
LobbyUI& createLobbyUI();
void releaseLobbyUI();

class QString;
class QTranslator;
// Register a resource pack, load a translation: false and one ERROR naming the file when it is
// missing or broken; the lobby goes on with Qt's fallbacks.
bool registerResourcePack(const QString& path);
bool loadTranslation(QTranslator& translator, const QString& path);
// Qt's own catalogue (the texts of Qt's dialogs) is optional: the copy at configured, else the
// file of that name in qtFolder (Qt's installed translations). Neither there: false and one INFO,
// the dialogs keep Qt's English; a file that is there but broken is an ERROR as above.
bool loadQtCatalogue(QTranslator& translator, const QString& configured, const QString& qtFolder);
