/*
 * Gives the screens label set-up, medal pictures, window coordinates, link opening and queue
 * texts. The functions keep no state between calls: they read the installed LobbyHost, the
 * configuration, the translation texts and the queue status afresh. A link passes the scheme
 * check, then goes to the configured browser or, when none is configured, to the desktop's; a
 * failed start ends in a log line and a pop-up.
 */
#include "UI/Toolkit/UICommonFun.h"

#include "Data/FreeHeroLists.h"
#include "Data/MatchStatStructure.h"
#include "Data/ZuIdentifier.h"
#include "DataPool/LogicState.h"
#include "DataResLoader/GameDataConfig.h"
#include "Controllers/UISignals.h"
#include "Services/LobbyQueries.h"
#include "Services/UserStatsAccess.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamFinder.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/UITranslation.h"
#include "config/CommonConfig.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QUrl>

#include <log4cxx/logger.h>

#include <algorithm>
#include <limits>

namespace {

// Texts and paths as the resource packs name them.
const char* const kMedalPictures[8] = {
    ":/newLauncher/medal/0.png", ":/newLauncher/medal/1.png", ":/newLauncher/medal/2.png",
    ":/newLauncher/medal/3.png", ":/newLauncher/medal/4.png", ":/newLauncher/medal/5.png",
    ":/newLauncher/medal/6.png", ":/newLauncher/medal/7.png",
};
// Entry 0 is the locked medal's text and 1 to 7 are the ranks. The order must match
// kMedalPictures, because medalInfo uses one index for both.
const wchar_t* const kMedalTitles[8] = {L"15级开启", L"列兵", L"骑士", L"少校", L"中校", L"上校", L"司令", L"元帅"};
const wchar_t* const kMedalTitlePrefix = L"战斗力等级：";

} // namespace

// ---- Animation and widgets

void showLoadingAnimation(QWidget* host, QLabel** label)
{
    if (!label || !*label)
        return;
    QLabel* l = *label;
    // Qt hides a widget when its parent changes, so the caller has to show the label afterwards.
    l->setParent(host);
    // Half of 60 is taken off the host's centre: an 800 x 600 host puts the corner at 370, 270.
    // The place is worked out once and does not follow a later resize of the host.
    l->setGeometry(host ? host->width() / 2 - 30 : 0, host ? host->height() / 2 - 30 : 0, 60, 60);
    // The label owns its movie, so a new call never leaks the previous one past the label.
    QMovie* movie = new QMovie(":newLauncher//animations//loading.gif", QByteArray(), l);
    l->setMovie(movie);
    movie->start();
    l->setStyleSheet("background:transparent;");
}

void medalInfo(int level, QString& picture, QString& toolTip)
{
    // Levels 0 and 9 both become index 0, which keeps the lookups inside the eight entries.
    const int index = (level >= 1 && level <= 7) ? level : 0;
    picture = QString::fromLatin1(kMedalPictures[index]);
    toolTip = QString::fromWCharArray(kMedalTitlePrefix) + QString::fromWCharArray(kMedalTitles[index]);
}

QLabel* labelFormat(QLabel* label, LabelText kind)
{
    // A null label is passed back unchanged, so chained calls must allow for it.
    if (label)
        label->setTextFormat(kind == LabelText::Rich ? Qt::RichText : Qt::PlainText);
    return label;
}

QLabel* makeStyledLabel(QWidget* parent, const char* name, const QRect& rect, const QString& style)
{
    QLabel* label = labelFormat(new QLabel(parent));
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setStyleSheet(style);
    return label;
}

void setRankMedal(int level, QLabel* label)
{
    if (!label)
        return;
    QString picture;
    QString toolTip;
    medalInfo(level, picture, toolTip);
    label->setPixmap(QPixmap(picture));
    label->setToolTip(toolTip);
    // This replaces whatever style sheet the label had before.
    label->setStyleSheet("QToolTip{border: 0px solid;background: rgb(255,255,255);}");
}

QPoint mainWindowToGlobal(const QPoint& point)
{
    const LobbyHost* host = LobbyHost::installed();
    return host ? host->mainWindowToGlobal(point) : point;
}

QRect mainWindowGlobalRect()
{
    const LobbyHost* host = LobbyHost::installed();
    // An installed host without a main window falls through to the screen as well; with no screen
    // either, the rectangle is null.
    if (host && host->mainWindow())
        return host->mainWindowGlobalRect();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// ---- Links and the browser

bool readZuBrowserPath(std::wstring& path)
{
    // When nothing is configured, path keeps the caller's value.
    const std::string configured = config::CommonConfig::getInstance().getZuBrowserPath();
    if (configured.empty())
        return false;
    path = QString::fromStdString(configured).toStdWString();
    return true;
}

bool openUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https")) {
        // Only the scheme is logged, since the address itself may hold a credential.
        LOG4CXX_WARN(log4cxx::Logger::getLogger("UICommonFun"),
            "refused to open a link of scheme '" << scheme.toStdString() << "'");
        return false;
    }
    std::wstring browser;
    // This flag picks the launcher below and later the wording of the error; browser stays empty
    // when it is false.
    const bool configured = readZuBrowserPath(browser);
    // The link is one argument of the browser: no shell ever sees it.
    const bool opened = configured
        ? QProcess::startDetached(QString::fromStdWString(browser), {url.toString(QUrl::FullyEncoded)})
        : QDesktopServices::openUrl(url);
    if (!opened) {
        // Without this line the player's click does nothing, and only the standard error says why.
        LOG4CXX_ERROR(log4cxx::Logger::getLogger("UICommonFun"),
            "no browser opened for the link to " << url.host().toStdString() << ": "
            << (configured ? "the configured browser " + QString::fromStdWString(browser).toStdString() + " did not start"
                           : std::string("the desktop names no browser")));
        // The player is told where to go by hand, the address masked as the log masks it.
        const QString address = QString::fromStdString(maskUrlSecrets(url.toString(QUrl::FullyEncoded).toStdString()));
        UISignals::instance()->showGeneralPopup(
            1, QString::fromUtf8("无法打开浏览器。请在浏览器中打开以下地址：\n") + address);
    }
    // True means that the launch was accepted, not that the page was displayed.
    return opened;
}

// ---- Queue texts

int countLeft(int32_t total, int32_t used)
{
    // Total 5 with used 8 gives -3, raised to 0. Total 2147483647 with used -1 gives 2147483648,
    // which fits in 64 bits and is cut to 2147483647.
    const int64_t left = int64_t(total) - int64_t(used);
    return int(std::min<int64_t>(std::max<int64_t>(left, 0), std::numeric_limits<int>::max()));
}

QString buildQueueStatusText(uint32_t mode, bool solo, int difficulty)
{
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    QString modeText;
    switch (mode) {
    case 0:
        modeText = t.classicModeText;
        break;
    case 1: {
        QString level;
        // Only mode 1 reads the difficulty. A value outside 1 to 3 leaves level empty, so the text
        // ends in "()".
        if (difficulty == 1)
            level = t.easyText;
        else if (difficulty == 2)
            level = t.normalText;
        else if (difficulty == 3)
            level = t.hardText;
        modeText = t.botWarShortText + "(" + level + ")";
        break;
    }
    case 2:
        modeText = t.duskhollowText;
        break;
    // An unknown mode still gives a usable line, with the general waiting text in place of a mode
    // name.
    default:
        modeText = t.waitingInQueueText;
        break;
    }
    // Mode 1, solo, difficulty 2 gives singlePlayerText, two spaces, then botWarShortText with
    // normalText in brackets.
    return (solo ? t.singlePlayerText : t.teamGameText) + "  " + modeText;
}

QString buildQueueStatusText()
{
    // The status is fetched once, so the three values come from the same answer.
    const QueueStatus status = currentQueueStatus();
    return buildQueueStatusText(status.mode, status.solo, status.difficulty);
}
