#pragma once
// A small HTTP server on 127.0.0.1 for the web view tests, served on the GUI thread.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <map>

namespace toolkit_test {

// A small HTTP server on 127.0.0.1: a page with a link, its target, a page that redirects by
// script, a page that submits a form, and a server-side redirect. Records every request line and
// the Referer each request carried.
class PageServer : public QObject
{
public:
    PageServer()
    {
        pages_["/one"] = "<html><body style='margin:0'><a id='link' href='/two' "
                         "style='display:block;width:200px;height:40px'>two</a></body></html>";
        pages_["/two"] = "<html><body>two</body></html>";
        pages_["/script"] = "<html><body onload=\"location.href='/two'\">script</body></html>";
        pages_["/frames"] = "<html><body><iframe src='/two'></iframe>"
                            "<iframe src='data:text/html,<p>data</p>'></iframe>"
                            "<iframe src='ftp://127.0.0.1:9/x.html'></iframe></body></html>";
        pages_["/form"] = "<html><body><form id='f' action='/two' method='post'><input name='a' value='b'>"
                          "</form><script>document.getElementById('f').submit();</script></body></html>";
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }
    QUrl url(const QString& path) const
    {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    int count(const QString& requestLine) const { return requests.count(requestLine); }
    void setPage(const QString& path, const QByteArray& body) { pages_[path] = body; }

    QStringList requests;
    std::map<QString, QByteArray> referers; // by request line: the last Referer, null when none

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QString method = QString::fromLatin1(first.value(0));
        const QString target = QString::fromLatin1(first.value(1));
        requests << method + " " + target;
        QByteArray referer; // null when the request carried none
        for (const QByteArray& line : buffer.left(end).split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "referer")
                referer = line.mid(colon + 1).trimmed();
        }
        referers[method + " " + target] = referer;
        // A page is found by its whole target, else by its path alone.
        const QString path = pages_.count(target) ? target : target.section('?', 0, 0);
        QByteArray answer;
        if (path == "/moved") {
            answer = "HTTP/1.1 302 Found\r\nLocation: /two\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else {
            const QByteArray body = pages_.count(path) ? pages_[path] : QByteArray("missing");
            answer = "HTTP/1.1 " + QByteArray(pages_.count(path) ? "200 OK" : "404 Not Found") +
                     "\r\nContent-Type: text/html\r\nCache-Control: no-store\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        }
        buffer.clear();
        socket->write(answer);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QString, QByteArray> pages_;
    std::map<QTcpSocket*, QByteArray> buffers_;
};

} // namespace toolkit_test
