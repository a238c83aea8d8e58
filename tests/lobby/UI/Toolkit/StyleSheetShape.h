#pragma once
// A style sheet read the way Qt's scanner reads it, as far as a test needs: quoted strings with
// their backslash escapes, and url(...) quoted or bare (a bare one ends at its first ")").
#include <QString>
#include <QStringList>

namespace sheettest {

struct SheetShape
{
    // The sheet with every url's argument and every string's text taken out: two sheets of the
    // same shape have the same rule sets and declarations.
    QString skeleton;
    // The urls' arguments as the parser reads them (quotes off, escapes undone).
    QStringList urls;
};

inline QString readString(const QString& sheet, int& i)
{
    const QChar quote = sheet.at(i++);
    QString text;
    while (i < sheet.size() && sheet.at(i) != quote) {
        if (sheet.at(i) == QLatin1Char('\\') && i + 1 < sheet.size())
            ++i;
        text += sheet.at(i++);
    }
    ++i;
    return text;
}

inline SheetShape sheetShape(const QString& sheet)
{
    SheetShape shape;
    int i = 0;
    while (i < sheet.size()) {
        const QChar c = sheet.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            readString(sheet, i);
            shape.skeleton += QLatin1String("\"\"");
        } else if (sheet.midRef(i, 4).compare(QLatin1String("url("), Qt::CaseInsensitive) == 0) {
            i += 4;
            while (i < sheet.size() && sheet.at(i).isSpace())
                ++i;
            QString arg;
            if (i < sheet.size() && (sheet.at(i) == QLatin1Char('"') || sheet.at(i) == QLatin1Char('\''))) {
                arg = readString(sheet, i);
                while (i < sheet.size() && sheet.at(i) != QLatin1Char(')'))
                    ++i;
            } else {
                while (i < sheet.size() && sheet.at(i) != QLatin1Char(')'))
                    arg += sheet.at(i++);
            }
            ++i;
            shape.urls << arg.trimmed();
            shape.skeleton += QLatin1String("url()");
        } else {
            shape.skeleton += c;
            ++i;
        }
    }
    return shape;
}

// A picture inside the resource packs: a resource path with no ".." step.
inline bool insidePacks(const QString& path)
{
    return path.isEmpty()
        || (path.startsWith(QLatin1String(":/")) && !path.split(QLatin1Char('/')).contains(QStringLiteral("..")));
}

// Values a peer could send in place of a picture key: each breaks out of a bare url, adds a rule
// set or reads a file of the disk.
inline QStringList hostilePictureKeys()
{
    return {
        QStringLiteral("x.png); background: rgb(255, 0, 0); border-image: url(x.png"),
        QStringLiteral("x.png);} QWidget { background: red; } #card { border-image: url(/etc/x.png"),
        QStringLiteral("x.png\"); background: red; (\""),
        QStringLiteral("../../../../../../tmp/x.png"),
        QStringLiteral("/tmp/x.png"),
        QStringLiteral("file:///tmp/x.png"),
        QStringLiteral("http://example.invalid/x.png"),
        QStringLiteral("C:/x.png"),
        QStringLiteral("..\\..\\x.png"),
    };
}

} // namespace sheettest
