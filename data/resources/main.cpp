// Builds the placeholder pictures of both resource packs and their .qrc lists, for rcc.
// Usage: lobby_pack_generator <checkout> <output folder>
// Runs at every build: the scan is cheap, and nothing is written when the path list and this
// program are unchanged, so rcc (which depends on paths.txt) does not run again.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <cstdio>

#include "PackPainter.h"
#include "PackScanner.h"

namespace {

const char* const Packs[] = {"newLauncher", "newRes"};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray qrcOf(const QStringList& paths)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("RCC"));
    xml.writeStartElement(QStringLiteral("qresource"));
    xml.writeAttribute(QStringLiteral("prefix"), QStringLiteral("/"));
    for (const QString& path : paths)
        xml.writeTextElement(QStringLiteral("file"), path.mid(2)); // ":/newRes/a.png" -> "newRes/a.png"
    xml.writeEndDocument();
    return out;
}

bool upToDate(const QString& listPath, const QByteArray& listing, const QString& out, const char* self)
{
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly) || list.readAll() != listing)
        return false;
    for (const char* pack : Packs)
        if (!QFileInfo::exists(out + QLatin1Char('/') + QLatin1String(pack) + QStringLiteral(".qrc")))
            return false;
    // A rebuilt generator may paint differently.
    const QFileInfo program(QString::fromLocal8Bit(self));
    return !program.exists() || program.lastModified() <= QFileInfo(listPath).lastModified();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <checkout> <output folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    packs::PathTable table;
    QString error;
    if (!packs::collect(root, table, &error)) {
        std::fprintf(stderr, "lobby_pack_generator: %s\n", qPrintable(error));
        return 1;
    }
    const QString listPath = out + QStringLiteral("/paths.txt");
    const QByteArray listing = table.listing();
    if (upToDate(listPath, listing, out, argv[0]))
        return 0;

    // Painting text needs a GUI application; no display is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Without the list, a run that fails halfway is redone by the next build.
    QFile::remove(listPath);
    int count = 0;
    for (const char* pack : Packs) {
        const QString prefix = QStringLiteral(":/%1/").arg(QLatin1String(pack));
        QDir(out + QLatin1Char('/') + QLatin1String(pack)).removeRecursively();
        const QStringList paths = table.packPaths(prefix);
        for (const QString& path : paths) {
            if (!writeFile(out + QLatin1Char('/') + path.mid(2), packs::placeholderPng(path, table.sizeOf(path)))) {
                std::fprintf(stderr, "lobby_pack_generator: cannot write the picture of %s\n", qPrintable(path));
                return 1;
            }
            ++count;
        }
        if (!writeFile(out + QLatin1Char('/') + QLatin1String(pack) + QStringLiteral(".qrc"), qrcOf(paths))) {
            std::fprintf(stderr, "lobby_pack_generator: cannot write %s.qrc in %s\n", pack, qPrintable(out));
            return 1;
        }
    }
    if (!writeFile(listPath, listing)) {
        std::fprintf(stderr, "lobby_pack_generator: cannot write %s\n", qPrintable(listPath));
        return 1;
    }
    std::printf("Resource packs: %d placeholder pictures in %s\n", count, qPrintable(out));
    return 0;
}
