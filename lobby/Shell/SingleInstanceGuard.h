#pragma once
// Lets the first running lobby announce itself to later ones through a 12-byte shared block
// (process id, main thread id, main window id) and lets any instance raise the first one's window.
// The raise request travels over a local socket named after the block, which the first instance
// listens on once its window is published.
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>

#include "SingletonT.h"
#include "os/SharedBlock.h"

class QLocalServer;

// Used on the main (GUI) thread; bringToFront may be called from the logic thread and hands the
// widget work to the GUI thread.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT
public:
    SingleInstanceGuard();
    ~SingleInstanceGuard() override;

    // Creates or opens the block. False when there is none; the process then runs as if alone.
    bool create(const std::string& name);
    bool create(const wchar_t* name);
    // The first instance's process id when another process made the block; 0 otherwise.
    std::uint32_t otherProcessId() const;
    // Publishes this instance's main window (first instance only) and starts taking raise requests.
    void setWindow(std::uint64_t windowId);
    // Raises the first instance's window; false when this process is the first or nothing was raised.
    bool activateOtherInstance();
    // Raises the published window, whichever instance owns it.
    bool bringToFront();
    // Unmaps the block and stops taking requests; the next start becomes first.
    void release();

    bool isFirst() const { return isFirst_; }
    std::uint32_t word(int index) const { return block_.word(index); }
    // Path of the local socket that carries raise requests.
    std::string requestSocketPath() const;

signals:
    // Emitted on the GUI thread when another instance asked for the window.
    void raiseRequested();

private slots:
    void onNewConnection();
    void raiseOwnWindow();

private:
    bool sendRaiseRequest() const;

    os::SharedBlock block_;
    bool isFirst_ = true;
    std::string name_;
    std::unique_ptr<QLocalServer> server_;
};

typedef SingletonT<SingleInstanceGuard> SingleInstanceGuardSingleton;
