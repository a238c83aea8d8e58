#pragma once
// A loopback HTTP server for the lobby's web pages: answers every GET with a small page and
// records each requested address (path and query). net.ini points the web templates at it.
#include <QHostAddress>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "config/NetConfig.h"

namespace chrome_test {

class WebPageServer : public QObject
{
public:
    WebPageServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }

    QString base() const { return QString("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    int count(const QString& address) const { return requests.count(address); }
    // Requests of pages, without the browser's own extras (favicon) and the pauseVideo() calls.
    QStringList pages() const
    {
        QStringList result;
        for (const QString& r : requests)
            if (!r.startsWith("/favicon") && !r.startsWith("/pauseVideo"))
                result << r;
        return result;
    }
    // How often a page's pauseVideo() ran.
    int pauseCalls() const { return requests.filter(QRegularExpression("^/pauseVideo")).size(); }

    QStringList requests;
    // Pages of their own by path (with the query); every other path gets the plain page.
    std::map<QString, QByteArray> bodies;

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        if (buffer.indexOf("\r\n\r\n") < 0)
            return;
        const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        const QString path = QString::fromLatin1(first.value(1));
        requests << path;
        // Every plain page offers the video pages' pauseVideo(), which asks for /pauseVideo: a test
        // sees the call among the requests.
        const auto own = bodies.find(path);
        const QByteArray body = own != bodies.end()
            ? own->second
            : QByteArray("<html><head><script>function pauseVideo() { new Image().src = '/pauseVideo'; }"
                         "</script></head><body>page</body></html>");
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QTcpSocket*, QByteArray> buffers_;
};

// A configuration folder whose net.ini holds the given text; the network configuration reads it
// for as long as this lives.
class ConfigFolder
{
public:
    explicit ConfigFolder(const std::string& netIni)
    {
        char pattern[] = "/tmp/chrome-config-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "";
        std::ofstream(dir_ + "/net.ini") << netIni;
        setenv("LOBBY_CONFIG_DIR", dir_.c_str(), 1);
        config::NetConfig::getInstance().reload();
    }
    ~ConfigFolder()
    {
        unsetenv("LOBBY_CONFIG_DIR");
        config::NetConfig::getInstance().reload();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

private:
    std::string dir_;
};

} // namespace chrome_test
