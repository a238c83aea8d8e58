// The lobby program with a driver for the steps a player clicks on screens the program does not
// have yet: the program's own entry (compiled as lobbyMain) runs unchanged, and a thread reads
// one step a line from the standard input and runs it on the GUI thread through the controller
// or service operation the screen will call. Each step done is logged ("LobbyDriver - done ...").
//   solo <mode>   play alone: the team finder's solo queue in that game mode
//   reconnect     the reconnect prompt's confirm button
//   timers <tag>  what keeps the lobby awake: one line per registered timer of a widget or of
//                 an object under one ("LobbyDriver - timer <tag> <class> '<name>' <ms> ms
//                 shown|hidden") and per running animation ("LobbyDriver - animation <tag> ...")
//   heap <tag>    the heap the lobby holds live ("LobbyDriver - heap <tag> live=<bytes> resident=<KiB>
//                 sanitized=0|1"): the sanitizer's count of allocated bytes, or malloc's count of
//                 bytes in use (free pages given back first); resident is VmRSS then. Read at
//                 once on the step reader's thread, not behind what waits on the GUI thread, so
//                 it can be sampled during a storm.
//   look <tag>    what a person sees: one line per shown widget of the lobby's windows
//                 ("LobbyDriver - seen <tag> <class> '<name>' x,y wxh [format=rich|document] text='...'",
//                 the place in its window's coordinates), so a test can check which screens and
//                 texts are up. format=rich: a label whose text (as given) renders as markup;
//                 format=document: a text view, whose text given is what it renders; each
//                 picture a shown widget's style sheet or movie names that no pack holds is a line "LobbyDriver - missing <tag> <class> '<name>' <path>"
//   pictures <tag> <name>  the pictures the shown labels of that name hold ("LobbyDriver - picture
//                 <tag> '<name>' x,y wxh <fingerprint>", "none" for a label without one)
// A fingerprint is the picture's size and a digest of its pixels: two pictures read from the same
// file have the same one.
// Whatever asks for a resource picture no pack holds (a pixmap, a sprite sheet, a style sheet)
// is logged once as "LobbyDriver - missing picture <path>", whether a widget shows it or not.
#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCryptographicHash>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QMovie>
#include <QRegularExpression>
#include <QResource>
#include <QTextEdit>
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <log4cxx/logger.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamFinder.h"
#include "UILogic.h"

int lobbyMain(int argc, char* argv[]);

// Qt's hook into every file name a QFile, QFileInfo or image reader opens (exported by QtCore,
// declared in a header Debian does not ship): a handler that answers no name leaves each to Qt.
class QAbstractFileEngine;
class QAbstractFileEngineHandler
{
public:
    QAbstractFileEngineHandler();
    virtual ~QAbstractFileEngineHandler();
    virtual QAbstractFileEngine* create(const QString& fileName) const = 0;
};

namespace {

log4cxx::LoggerPtr logger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("LobbyDriver");
    return l;
}

bool isPictureName(const QString& path)
{
    static const QRegularExpression picture(QStringLiteral("\\.(png|jpg|jpeg|gif|bmp|tga|dds|mng|svg)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return picture.match(path).hasMatch();
}

// A resource picture no pack holds. QResource reads the packs without any file engine.
bool missingFromPacks(const QString& path)
{
    return path.startsWith(QLatin1Char(':')) && isPictureName(path) && !QResource(path).isValid();
}

// Logs each resource picture no pack holds once, on whatever thread asks for it.
class MissingPictureGuard : public QAbstractFileEngineHandler
{
public:
    QAbstractFileEngine* create(const QString& fileName) const override
    {
        if (missingFromPacks(fileName))
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (reported_.insert(fileName.toStdString()).second)
                LOG4CXX_WARN(logger(), "missing picture " << fileName.toStdString());
        }
        return nullptr;
    }

private:
    mutable std::mutex mutex_;
    mutable std::set<std::string> reported_;
};

// The pictures a style sheet names (url(...), quoted or not).
QStringList sheetPictures(const QString& sheet)
{
    static const QRegularExpression url(QStringLiteral("url\\(\\s*[\"']?([^\"')]*)[\"']?\\s*\\)"));
    QStringList out;
    for (auto it = url.globalMatch(sheet); it.hasNext();)
    {
        const QString path = it.next().captured(1).trimmed();
        if (!path.isEmpty() && !out.contains(path))
            out << path;
    }
    return out;
}

// The pictures a shown widget asks for that no pack holds: its own style sheet's and its movie's.
QStringList missingPictures(QWidget* w)
{
    QStringList asked = sheetPictures(w->styleSheet());
    if (auto* label = qobject_cast<QLabel*>(w))
        if (label->movie() && !label->movie()->fileName().isEmpty())
            asked << label->movie()->fileName();
    QStringList missing;
    for (const QString& path : asked)
    {
        // A pack's picture named without the resource colon is looked for on disk and not found.
        const bool packName = path.contains(QLatin1String("newLauncher")) || path.contains(QLatin1String("newRes"));
        if (missingFromPacks(path) || (packName && !path.startsWith(QLatin1Char(':')) && isPictureName(path)))
            missing << path;
    }
    return missing;
}

// A text on one line, so each widget stays one log line.
std::string oneLine(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t.toStdString();
}

void look(const std::string& tag)
{
    for (QWidget* top : QApplication::topLevelWidgets())
    {
        if (!top->isVisible())
            continue;
        QList<QWidget*> shown = {top};
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible())
                shown.append(w);
        for (QWidget* w : shown)
        {
            std::string text;
            const char* format = "";
            if (auto* label = qobject_cast<QLabel*>(w))
            {
                text = oneLine(label->text());
                const bool rich = label->textFormat() == Qt::RichText ||
                                  (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
                format = rich ? " format=rich" : "";
            }
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = oneLine(button->text());
            else if (auto* edit = qobject_cast<QTextEdit*>(w))
            {
                text = oneLine(edit->toPlainText());
                format = " format=document";
            }
            else if (auto* plainEdit = qobject_cast<QPlainTextEdit*>(w))
            {
                text = oneLine(plainEdit->toPlainText());
                format = " format=document";
            }
            // What a person sees of a password field is dots, and so does the log.
            else if (auto* line = qobject_cast<QLineEdit*>(w))
                text = line->echoMode() == QLineEdit::Normal ? oneLine(line->text()) : std::string();
            const QStringList missing = missingPictures(w);
            // Unnamed containers without text say nothing a test could check.
            if (w->objectName().isEmpty() && text.empty() && missing.isEmpty() && w != top)
                continue;
            const QPoint at = w->mapTo(top, QPoint(0, 0));
            LOG4CXX_INFO(logger(), "seen " << tag << " " << w->metaObject()->className() << " '"
                                           << w->objectName().toStdString() << "' " << at.x() << "," << at.y() << " "
                                           << w->width() << "x" << w->height() << format << " text='" << text
                                           << "'");
            for (const QString& path : missing)
                LOG4CXX_WARN(logger(), "missing " << tag << " " << w->metaObject()->className() << " '"
                                                  << w->objectName().toStdString() << "' " << path.toStdString());
        }
    }
}

std::string fingerprint(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return "none";
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
    return std::to_string(image.width()) + "x" + std::to_string(image.height()) + ":" +
           QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex().left(16).toStdString();
}

void pictures(const std::string& tag, const std::string& name)
{
    for (QWidget* top : QApplication::topLevelWidgets())
    {
        if (!top->isVisible())
            continue;
        for (QLabel* label : top->findChildren<QLabel*>(QString::fromStdString(name)))
        {
            if (!label->isVisible())
                continue;
            const QPoint at = label->mapTo(top, QPoint(0, 0));
            LOG4CXX_INFO(logger(), "picture " << tag << " '" << name << "' " << at.x() << "," << at.y() << " "
                                              << label->width() << "x" << label->height() << " "
                                              << fingerprint(label->pixmap(Qt::ReturnByValue)));
        }
    }
}

// The widget an object belongs to (itself or its nearest widget ancestor), or null.
QWidget* widgetOf(QObject* o)
{
    for (; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget*>(o);
    return nullptr;
}

std::string describe(QObject* o)
{
    return std::string(o->metaObject()->className()) + " '" + o->objectName().toStdString() + "'";
}

void timers(const std::string& tag)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QList<QObject*> all;
    for (QWidget* top : QApplication::topLevelWidgets())
    {
        all.append(top);
        all.append(top->findChildren<QObject*>());
    }
    all.append(qApp->findChildren<QObject*>());
    for (QObject* o : all)
    {
        QWidget* w = widgetOf(o);
        const char* shown = w && w->isVisible() ? "shown" : "hidden";
        const std::string owner = w && w != o ? " of " + describe(w) : std::string();
        for (const QAbstractEventDispatcher::TimerInfo& t : dispatcher->registeredTimers(o))
            LOG4CXX_INFO(logger(), "timer " << tag << " " << describe(o) << owner << " " << t.interval << " ms " << shown);
        if (auto* a = qobject_cast<QAbstractAnimation*>(o))
            if (a->state() == QAbstractAnimation::Running)
                LOG4CXX_INFO(logger(), "animation " << tag << " " << describe(o) << owner << " " << a->duration()
                                                    << " ms loops " << a->loopCount() << " " << shown);
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define LOBBY_DRIVER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOBBY_DRIVER_SANITIZED 1
#endif
#endif
#ifdef LOBBY_DRIVER_SANITIZED
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Live bytes, not what the allocator keeps for later: the sanitizer's quarantine and caches, or
// malloc's free lists and arenas, are no memory the lobby holds.
void heap(const std::string& tag)
{
#ifdef LOBBY_DRIVER_SANITIZED
    const size_t live = __sanitizer_get_current_allocated_bytes();
    const int sanitized = 1;
#else
    // Free pages back to the system first: resident then tells what the lobby holds.
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    const size_t live = info.uordblks + info.hblkhd;
    const int sanitized = 0;
#endif
    LOG4CXX_INFO(logger(), "heap " << tag << " live=" << live << " resident=" << residentKiB()
                                   << " sanitized=" << sanitized);
}

void runStep(const std::string& line)
{
    std::istringstream in(line);
    std::string step;
    in >> step;
    if (step == "solo")
    {
        unsigned int mode = 0;
        in >> mode;
        boost::shared_ptr<UISvcTeamFinder> finder = getUISvcAs<UISvcTeamFinder>(SvcTeamFinder);
        if (!finder)
        {
            LOG4CXX_ERROR(logger(), "no team finder service for " << line);
            return;
        }
        finder->singlePlayerJoinQueue(mode);
    }
    else if (step == "look")
    {
        std::string tag;
        in >> tag;
        look(tag);
    }
    else if (step == "pictures")
    {
        std::string tag, name;
        in >> tag >> name;
        pictures(tag, name);
    }
    else if (step == "timers")
    {
        std::string tag;
        in >> tag;
        timers(tag);
    }
    else if (step == "reconnect")
    {
        SingletonT<UILogic>::getInstance()->mainController_.on_ReconnectToGame_click();
    }
    else
    {
        LOG4CXX_ERROR(logger(), "unknown step " << line);
        return;
    }
    LOG4CXX_INFO(logger(), "done " << line);
}

} // namespace

int main(int argc, char* argv[])
{
    // Steps come only once the test has seen the main hall, so the UI dispatcher exists by then.
    static MissingPictureGuard guard;
    std::thread([] {
        std::string line;
        while (std::getline(std::cin, line))
            if (line.rfind("heap ", 0) == 0)
                heap(line.substr(5));
            else if (!line.empty())
                UILogic::postToUi([line] { runStep(line); });
    }).detach();
    return lobbyMain(argc, argv);
}
