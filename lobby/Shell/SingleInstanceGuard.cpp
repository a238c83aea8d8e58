/*
 * Decides through a named shared block whether this process is the first, and carries raise
 * requests to the one that is. create settles the role and must come before setWindow, which
 * stores the window id in word 2 of the block and opens the listening socket. A later instance
 * checks that word, then connects and sends its request; the first one reads it in onNewConnection
 * and raises its window on the GUI thread. release undoes both parts and also runs at the start of
 * create and on destruction.
 */
#include "Shell/SingleInstanceGuard.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <cstring>
#include <memory>
#include <log4cxx/logger.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "Shell/RaiseRequest.h"
#include "Utils/TextConv.h"

namespace {
log4cxx::LoggerPtr singleInstanceGuardLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("SingleInstance");
    return l;
}
const char kRaise[] = "raise\n";
} // namespace

SingleInstanceGuard::SingleInstanceGuard() = default;

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

bool SingleInstanceGuard::create(const wchar_t* name)
{
    // A null name is taken as an empty one, since std::wstring cannot be built from a null
    // pointer.
    return create(wideToUtf8(name ? std::wstring(name) : std::wstring()));
}

bool SingleInstanceGuard::create(const std::string& name)
{
    release();
    name_ = name;
    bool first = true;
    if (!block_.create(name, &first)) {
        // Without a block, isFirst_ stays true, so otherProcessId gives 0 and
        // activateOtherInstance gives false, as for a process that is alone.
        isFirst_ = true;
        return false;
    }
    isFirst_ = first;
    return true;
}

std::uint32_t SingleInstanceGuard::otherProcessId() const
{
    return block_.isOpen() && !isFirst_ ? block_.word(0) : 0;
}

std::string SingleInstanceGuard::requestSocketPath() const
{
    std::string sys = os::SharedBlock::systemName(name_);
    // Both instances must arrive at the same path, so they need the same block name and the same
    // temp directory. substr(1) drops the system name's first character and requires a non-empty
    // name.
    return QDir::tempPath().toStdString() + "/tarnvale" + sys.substr(1) + ".sock";
}

void SingleInstanceGuard::setWindow(std::uint64_t windowId)
{
    if (!block_.isOpen() || !isFirst_)
        return;
    // Stored on every call, so a recreated window replaces the old id while the server, once
    // listening, is kept.
    block_.setWord(2, static_cast<std::uint32_t>(windowId));
    if (!server_) {
        server_.reset(new QLocalServer());
        // Takes effect in listen, so it has to be set before it; it limits the socket to the
        // current user.
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        QString path = QString::fromStdString(requestSocketPath());
        // We own the block, so a socket left at this path belongs to a dead instance.
        QLocalServer::removeServer(path);
        if (!server_->listen(path)) {
            LOG4CXX_WARN(singleInstanceGuardLogger(),
                         "Raise requests not available: " << server_->errorString().toStdString());
            // Dropping the server lets a later setWindow try to listen again; the window id stays
            // published meanwhile.
            server_.reset();
            return;
        }
        connect(server_.get(), SIGNAL(newConnection()), this, SLOT(onNewConnection()));
    }
}

void SingleInstanceGuard::onNewConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The request may come in pieces; a peer that sends something else is cut off at once.
        auto reader = std::make_shared<RaiseRequestReader>();
        // The lambda's copy of the shared_ptr keeps the reader's progress between signals. If "ra"
        // arrives first, the verdict is More and we return to wait; "ise" then completes the word
        // and gives Raise.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader]() {
            RaiseRequestReader::Verdict verdict = RaiseRequestReader::Verdict::More;
            char piece[16];
            qint64 n;
            while (verdict == RaiseRequestReader::Verdict::More && (n = socket->read(piece, sizeof piece)) > 0)
                verdict = reader->feed(piece, static_cast<std::size_t>(n));
            if (verdict == RaiseRequestReader::Verdict::More)
                return;
            if (verdict == RaiseRequestReader::Verdict::Raise) {
                LOG4CXX_INFO(singleInstanceGuardLogger(), "Another instance asked for the main window");
                raiseOwnWindow();
            }
            socket->disconnectFromServer();
        });
    }
}

void SingleInstanceGuard::raiseOwnWindow()
{
    // find knows this process's widgets and gives null for another id; raiseRequested is emitted
    // even then.
    QWidget* window = QWidget::find(static_cast<WId>(block_.word(2)));
    if (window) {
        if (window->isMinimized())
            window->showNormal();
        window->show();
        window->raise();
        window->activateWindow();
    }
    emit raiseRequested();
}

bool SingleInstanceGuard::sendRaiseRequest() const
{
    std::string path = requestSocketPath();
    sockaddr_un addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // The path must leave room for the terminating zero, which the memset above has already put
    // there; a longer one is refused rather than cut to a different path.
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // MSG_NOSIGNAL turns a peer that has hung up into a failed send instead of a SIGPIPE that
    // would end the process. True means the six bytes were handed over, not that the window came
    // up.
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
              ::send(fd, kRaise, sizeof kRaise - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kRaise - 1);
    ::close(fd);
    return ok;
}

bool SingleInstanceGuard::activateOtherInstance()
{
    if (!block_.isOpen() || isFirst_)
        return false;
    return bringToFront();
}

bool SingleInstanceGuard::bringToFront()
{
    // Word 2 is 0 until the first instance publishes its window, so there is nothing to raise yet.
    if (!block_.isOpen() || block_.word(2) == 0)
        return false;
    if (isFirst_) {
        // May be called from the logic thread: the widget work belongs to the GUI thread.
        return QMetaObject::invokeMethod(this, "raiseOwnWindow", Qt::QueuedConnection);
    }
    return sendRaiseRequest();
}

void SingleInstanceGuard::release()
{
    // The server goes first, while the block is still held. Otherwise a new first instance could
    // already listen at this path, and closing our server would remove its socket file.
    server_.reset();
    block_.release();
}
