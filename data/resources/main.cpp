// Builds the placeholder pictures of both resource packs and their .qrc lists, for rcc.
// Usage: lobby_pack_generator <checkout> <output folder>
// Runs at every build: the scan is cheap, and a pack whose path list (<pack>.paths) and this
// program are unchanged is not written again, so its rcc, which depends on that list, does not run.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <cstdio>
#include <memory>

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

bool upToDate(const QString& listPath, const QByteArray& listing, const QString& qrcPath, const QFileInfo& self)
{
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly) || list.readAll() != listing || !QFileInfo::exists(qrcPath))
        return false;
    // A rebuilt generator may paint differently.
    return !self.exists() || self.lastModified() <= QFileInfo(listPath).lastModified();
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
    const QFileInfo self(QString::fromLocal8Bit(argv[0]));
    packs::PathTable table;
    QString error;
    if (!packs::collect(root, table, &error)) {
        std::fprintf(stderr, "lobby_pack_generator: %s\n", qPrintable(error));
        return 1;
    }

    std::unique_ptr<QGuiApplication> app; // made only when there is something to paint
    for (const char* pack : Packs) {
        const QString name = QLatin1String(pack);
        const QString prefix = QStringLiteral(":/%1/").arg(name);
        const QString listPath = out + QLatin1Char('/') + name + QStringLiteral(".paths");
        const QString qrcPath = out + QLatin1Char('/') + name + QStringLiteral(".qrc");
        const QByteArray listing = table.listing(prefix);
        if (upToDate(listPath, listing, qrcPath, self))
            continue;
        if (!app) {
            // Painting text needs a GUI application; no display is needed for it.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app.reset(new QGuiApplication(argc, argv));
        }
        // Without the list, a run that fails halfway is redone by the next build.
        QFile::remove(listPath);
        QDir(out + QLatin1Char('/') + name).removeRecursively();
        const QStringList paths = table.packPaths(prefix);
        for (const QString& path : paths) {
            if (!writeFile(out + QLatin1Char('/') + path.mid(2), packs::placeholderPng(path, table.sizeOf(path)))) {
                std::fprintf(stderr, "lobby_pack_generator: cannot write the picture of %s\n", qPrintable(path));
                return 1;
            }
        }
        if (!writeFile(qrcPath, qrcOf(paths)) || !writeFile(listPath, listing)) {
            std::fprintf(stderr, "lobby_pack_generator: cannot write the lists of %s in %s\n", pack, qPrintable(out));
            return 1;
        }
        std::printf("Resource pack %s: %d placeholder pictures\n", pack, int(paths.size()));
    }
    return 0;
}
