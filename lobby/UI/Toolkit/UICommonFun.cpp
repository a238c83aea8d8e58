#include "UI/Toolkit/UICommonFun.h"

#include "DataPool/LogicState.h"
#include "Data/FreeHeroLists.h"
#include "Data/MatchStatStructure.h"
#include "Data/ZuIdentifier.h"
#include "DataResLoader/GameDataConfig.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamFinder.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/UITranslation.h"
#include "config/CommonConfig.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>

#include <boost/lexical_cast.hpp>
#include <log4cxx/logger.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <limits>

namespace {

// Texts and paths as the resource packs name them.
const char* const kMedalPictures[8] = {
    ":/newLauncher/medal/0.png", ":/newLauncher/medal/1.png", ":/newLauncher/medal/2.png",
    ":/newLauncher/medal/3.png", ":/newLauncher/medal/4.png", ":/newLauncher/medal/5.png",
    ":/newLauncher/medal/6.png", ":/newLauncher/medal/7.png",
};
const wchar_t* const kMedalTitles[8] = {L"15级开启", L"列兵", L"骑士", L"少校", L"中校", L"上校", L"司令", L"元帅"};
const wchar_t* const kMedalTitlePrefix = L"战斗力等级：";

const QRegularExpression& contentServerPattern(const char* path)
{
    // Built once per pattern from the configured host; the host's dots are literal.
    static std::map<std::string, QRegularExpression> patterns;
    auto it = patterns.find(path);
    if (it == patterns.end()) {
        const QString host = QString::fromStdString(config::CommonConfig::getInstance().getContentServerHost());
        const QString pattern =
            QRegularExpression::anchoredPattern("http://" + QRegularExpression::escape(host) + path);
        it = patterns.emplace(path, QRegularExpression(pattern)).first;
    }
    return it->second;
}

bool matchesContentServer(const QUrl& url, const char* path)
{
    return contentServerPattern(path).match(url.toString()).hasMatch();
}

// Whole decimal text with an optional sign to a 32-bit number; false for anything else.
bool parseDecimalInt32(const std::string& text, int32_t& value)
{
    int64_t wide = 0;
    if (!parseDecimalInt64(text, wide) || wide < std::numeric_limits<int32_t>::min()
        || wide > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(wide);
    return true;
}

// A statistic or match id as GenerateFunStat counts it: empty and non-numeric texts count 0.
int32_t funStatNumber(const std::string& text)
{
    int32_t value = 0;
    return parseDecimalInt32(text, value) ? value : 0;
}

log4cxx::LoggerPtr funStatLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("FunStat");
    return l;
}

// The statistic a fun-statistic key names: the first fragment found anywhere in the key wins.
typedef std::string Data::MatchPlayerStat::*StatField;
struct StatFragment
{
    const char* fragment;
    StatField field;
};
const StatFragment kStatFragments[] = {
    {"consumables_", &Data::MatchPlayerStat::consumables},
    {"herokills_", &Data::MatchPlayerStat::heroKills},
    {"level_", &Data::MatchPlayerStat::level},
    {"deaths_", &Data::MatchPlayerStat::deaths},
    {"heroassists_", &Data::MatchPlayerStat::heroAssists},
    {"gold_spent_", &Data::MatchPlayerStat::goldSpent},
    {"gold_", &Data::MatchPlayerStat::gold},
    {"herodmg_", &Data::MatchPlayerStat::heroDamage},
    {"bdmg_", &Data::MatchPlayerStat::buildingDamage},
    {"razed_", &Data::MatchPlayerStat::razed},
    {"secs_dead_", &Data::MatchPlayerStat::secondsDead},
    {"actions_", &Data::MatchPlayerStat::actions},
    {"bloodlust_", &Data::MatchPlayerStat::bloodlust},
    {"smackdown_", &Data::MatchPlayerStat::smackdown},
    {"nemesis_", &Data::MatchPlayerStat::nemesis},
    // The match record carries no retribution figure: it reads as an empty text.
    {"retribution_", nullptr},
    {"teamcreepkills_", &Data::MatchPlayerStat::teamCreepKills},
    {"doublekill_", &Data::MatchPlayerStat::doubleKills},
    {"triplekill_", &Data::MatchPlayerStat::tripleKills},
    {"quadkill_", &Data::MatchPlayerStat::quadKills},
    {"annihilation_", &Data::MatchPlayerStat::annihilations},
    {"denies_", &Data::MatchPlayerStat::denies},
    {"neutcreepkills_", &Data::MatchPlayerStat::neutralCreepKills},
    {"_wards_", &Data::MatchPlayerStat::wards},
    {"humiliation_", &Data::MatchPlayerStat::humiliation},
    {"ks15_", &Data::MatchPlayerStat::ks15},
    {"ks10_", &Data::MatchPlayerStat::ks10},
    {"ks5_", &Data::MatchPlayerStat::ks5},
    {"ks3_", &Data::MatchPlayerStat::ks3},
    {"avg_xpm_", &Data::MatchPlayerStat::exp},
};

// -1 for every player when the key names no statistic.
int32_t statValueOf(const Data::MatchPlayerStat& player, const std::string& key)
{
    for (const StatFragment& f : kStatFragments) {
        if (key.find(f.fragment) != std::string::npos)
            return f.field ? funStatNumber(player.*(f.field)) : 0;
    }
    return -1;
}

} // namespace

// ---- Animation and widgets

void showLoadingAnimation(QWidget* host, QLabel** label)
{
    if (!label || !*label)
        return;
    QLabel* l = *label;
    l->setParent(host);
    l->setGeometry(host ? host->width() / 2 - 30 : 0, host ? host->height() / 2 - 30 : 0, 60, 60);
    // The label owns its movie, so a new call never leaks the previous one past the label.
    QMovie* movie = new QMovie(":newLauncher//animations//loading.gif", QByteArray(), l);
    l->setMovie(movie);
    movie->start();
    l->setStyleSheet("background:transparent;");
}

void medalInfo(int level, QString& picture, QString& toolTip)
{
    const int index = (level >= 1 && level <= 7) ? level : 0;
    picture = QString::fromLatin1(kMedalPictures[index]);
    toolTip = QString::fromWCharArray(kMedalTitlePrefix) + QString::fromWCharArray(kMedalTitles[index]);
}

QLabel* labelFormat(QLabel* label, LabelText kind)
{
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
    if (host && host->mainWindow())
        return host->mainWindowGlobalRect();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// ---- Heroes

bool isUsableHeroState(int state)
{
    return state == 0 || state == 2;
}

bool isFreeHeroState(int state)
{
    return state == 2;
}

// ---- Links and the browser

bool readZuBrowserPath(std::wstring& path)
{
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
        LOG4CXX_WARN(log4cxx::Logger::getLogger("UICommonFun"),
            "refused to open a link of scheme '" << scheme.toStdString() << "'");
        return false;
    }
    std::wstring browser;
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
    }
    return opened;
}

std::string avatarIdFromUrl(const QUrl& url)
{
    const std::string text = url.toString().toStdString();
    const std::string marker = config::CommonConfig::getInstance().getContentServerHost() + "/user/";
    if (text.find(marker) == std::string::npos)
        return std::string();
    const std::size_t slash = text.rfind('/');
    const std::size_t dot = text.rfind('.');
    if (slash == std::string::npos || dot == std::string::npos || dot < slash + 2)
        return std::string();
    return text.substr(slash + 1, dot - slash - 1);
}

bool isAvatarUrl(const QUrl& url)
{
    return !avatarIdFromUrl(url).empty();
}

bool isHeroPageUrl(const QUrl& url)
{
    return matchesContentServer(url, "/Hero.*");
}

bool isHeroInfoXmlUrl(const QUrl& url)
{
    return matchesContentServer(url, "/hi/\\w+\\.xml");
}

bool isActivityPageUrl(const QUrl& url)
{
    return matchesContentServer(url, "/aa.*");
}

QStringList parseLinkUrl(const QUrl& url)
{
    const QString text = QString::fromUtf8(urlDecode(url.toString(QUrl::FullyEncoded).toStdString()).c_str());
    const int slash = text.lastIndexOf('/');
    const int dot = text.lastIndexOf('.');
    if (slash < 0 || dot < 0 || dot < slash + 2)
        return QStringList();
    QString name = text.mid(slash + 1, dot - slash - 1);
    name.replace('-', '_');
    return name.split('|');
}

// ---- Paths

std::string getLocalGameDataDir()
{
    static const std::string dir =
        QCoreApplication::applicationDirPath().toStdString() + "/Resource/local/game_data/";
    return dir;
}

// ---- Queries on the lobby state

bool isFriend(const std::string& accountId)
{
    log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("UICommonFun ");
    LOG4CXX_INFO(logger, "account_id is: " << accountId);
    bool result = false;
    boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    if (chat) {
        auto it = chat->users.find(accountId);
        result = it != chat->users.end()
                 && (it->second.relation == Data::UserBasicInfo::RelationSelf
                     || it->second.relation == Data::UserBasicInfo::RelationBuddy);
    }
    LOG4CXX_INFO(logger, "current account is friend or not: " << (result ? 1 : 0));
    return result;
}

int matchPlayerLevel(const Data::MatchStatStructure* stat, const std::string& name)
{
    if (!stat)
        return 0;
    for (const Data::MatchPlayerStat& player : stat->players) {
        if (player.nickname == name)
            return player.newLevel.empty() ? 0 : asciiToInt(player.newLevel);
    }
    return 0;
}

bool isBelowMatchDetailLevel(const Data::MatchStatStructure* stat, const std::string& name)
{
    return matchPlayerLevel(stat, name) < config::CommonConfig::getInstance().getMinLevelToShowMatchdetail();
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
    default:
        modeText = t.waitingInQueueText;
        break;
    }
    return (solo ? t.singlePlayerText : t.teamGameText) + "  " + modeText;
}

QString buildQueueStatusText()
{
    // Without the team-finder service (no services made yet) the line is that of an empty queue.
    const boost::shared_ptr<UISvcTeamFinder> finder = findUISvc<UISvcTeamFinder>(SvcTeamFinder);
    if (!finder)
        return buildQueueStatusText(0, false, 0);
    return buildQueueStatusText(static_cast<uint32_t>(finder->getQueueValue()), finder->isQueueFlagSet(),
                                finder->getGameServerByte());
}

void lookupFunStatTexts(const std::string& key, FunStatTexts& texts)
{
    texts = FunStatTexts();
    const auto copy = [&](GameDataSection<FunStatInfo>& section) {
        auto it = section.records.find(key);
        if (it != section.records.end()) {
            texts.showPNG = it->second.showPNG;
            texts.name = it->second.name;
            texts.desc = it->second.Desc;
        }
    };
    copy(g_gameDataConfig.getFunStats());
    copy(g_gameDataConfig.getSpecialFunStats());
}

void collectPrivilegeFreeHeroes(
    const Data::ZuIdentifier& identifier, const Data::FreeHeroLists& lists, std::set<std::string>& heroes)
{
    heroes.insert(lists.free.begin(), lists.free.end());
    if (identifier.vipLevel >= 1 && identifier.vipLevel <= 16)
        heroes.insert(lists.vipFree.begin(), lists.vipFree.end());
    if (identifier.blueLevel >= 1 && identifier.blueLevel <= 18)
        heroes.insert(lists.blueFree.begin(), lists.blueFree.end());
    switch (identifier.netcafeLevel) {
    case 1:
        heroes.insert(lists.netcafeGoldFree.begin(), lists.netcafeGoldFree.end());
        break;
    case 2:
        heroes.insert(lists.netcafeSilverFree.begin(), lists.netcafeSilverFree.end());
        break;
    case 3:
        heroes.insert(lists.netcafeBronzeFree.begin(), lists.netcafeBronzeFree.end());
        break;
    default:
        break;
    }
}

// ---- Numbers and time texts

bool parseDecimalInt64(const std::string& text, int64_t& value)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes '-' but not '+'; a lone sign or a sign before a sign is no number.
    if (first != last && *first == '+')
        ++first;
    if (first == last || (*first == '-' && text[0] == '+'))
        return false;
    int64_t parsed = 0;
    const std::from_chars_result r = std::from_chars(first, last, parsed, 10);
    if (r.ec != std::errc() || r.ptr != last)
        return false;
    value = parsed;
    return true;
}

int asciiToInt(const std::string& text)
{
    // Leading blanks, an optional sign, the leading digits; saturated to the int range.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    const int64_t limit = static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min<int64_t>(value, std::numeric_limits<int>::max()));
}

bool localTimeFromSeconds(const std::string& seconds, QDateTime& time)
{
    int64_t secs = 0;
    if (!parseDecimalInt64(seconds, secs))
        return false;
    if (secs > std::numeric_limits<int64_t>::max() / 1000 || secs < std::numeric_limits<int64_t>::min() / 1000)
        return false;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(secs * 1000);
    if (!local.isValid())
        return false;
    time = local;
    return true;
}

std::string formatUnixTime(const std::string& seconds, const QString& format)
{
    QDateTime time;
    if (!localTimeFromSeconds(seconds, time))
        return std::string();
    return time.toString(format).toStdString();
}

// ---- Match statistics

int statTextToInt(const std::string& text)
{
    if (text.empty())
        return 0;
    return boost::lexical_cast<int32_t>(text);
}

void GenerateFunStat(const Data::MatchStatStructure* stat, std::string (*rows)[2])
{
    if (!stat || !rows)
        return;
    const int kSlots = Data::MatchStatStructure::kPlayerSlots;
    const auto takesPart = [&](int s) { return !stat->players[s].accountId.empty(); };

    // 1. The special list, in key order.
    GameDataSection<FunStatInfo>& ordinary = g_gameDataConfig.getFunStats();
    std::vector<FunStatInfo> specials;
    for (const auto& kv : g_gameDataConfig.getSpecialFunStats().records)
        specials.push_back(kv.second);

    // 2. Each ordinary fun statistic goes to the best player.
    std::vector<std::string> awards[Data::MatchStatStructure::kPlayerSlots];
    for (const auto& kv : ordinary.records) {
        const FunStatInfo& info = kv.second;
        if (info.name.empty())
            continue;
        const bool highest = info.key.find("_m") != std::string::npos;
        int32_t best = 0;
        int winner = -1;
        for (int s = 0; s < kSlots; ++s) {
            if (!takesPart(s))
                continue;
            const int32_t value = statValueOf(stat->players[s], info.key);
            bool tie = false;
            if (highest) {
                if (value == 0)
                    continue;
                if (value > best) {
                    best = value;
                    winner = s;
                } else if (value == best) {
                    tie = true;
                }
            } else {
                if (value < best) {
                    best = value;
                    winner = s;
                } else if (value == best) {
                    tie = true;
                }
            }
            if (tie && (winner < 0 || awards[s].size() < awards[winner].size()))
                winner = s;
        }
        if (winner >= 0) {
            awards[winner].push_back(info.key);
            LOG4CXX_DEBUG(funStatLogger(),
                info.key << " got by " << stat->players[winner].accountId << " with value " << best);
        }
    }

    // 3. The match id decides every choice, so all players of a match see the same awards.
    int32_t matchId = 0;
    if (!stat->matchId.empty()) {
        matchId = funStatNumber(stat->matchId);
    } else {
        for (int s = 0; s < kSlots; ++s) {
            if (takesPart(s)) {
                matchId = funStatNumber(stat->players[s].matchId);
                break;
            }
        }
    }
    if (matchId == 0)
        LOG4CXX_DEBUG(funStatLogger(), "ERROR: match id is empty");
    const uint32_t id = static_cast<uint32_t>(matchId);

    // 4. Two awards per player; special ones fill the gaps, each handed out once.
    for (int s = 0; s < kSlots; ++s) {
        if (!takesPart(s))
            continue;
        const std::vector<std::string>& list = awards[s];
        const uint32_t n = static_cast<uint32_t>(list.size());
        const std::string& account = stat->players[s].accountId;
        if (n > 2) {
            const uint32_t start = (static_cast<uint32_t>(s) * id) % n;
            for (uint32_t k = 0; k < 2; ++k) {
                rows[s][k] = list[(start + k) % n];
                LOG4CXX_INFO(funStatLogger(), rows[s][k] << " belong to " << account);
            }
            continue;
        }
        const uint32_t r = id % 10;
        for (uint32_t k = 0; k < 2; ++k) {
            if (k < n) {
                rows[s][k] = list[k];
            } else if (!specials.empty()) {
                const uint32_t index =
                    ((static_cast<uint32_t>(s) + 1) * (r + k)) % static_cast<uint32_t>(specials.size());
                rows[s][k] = specials[index].key;
                specials.erase(specials.begin() + index);
            } else {
                // No special statistic left: the place stays empty.
                continue;
            }
            LOG4CXX_INFO(funStatLogger(), rows[s][k] << " belong to " << account << "in match " << matchId);
        }
    }
}
