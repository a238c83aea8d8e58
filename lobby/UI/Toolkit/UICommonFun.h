#pragma once
// Free functions shared by the screens: loading animation, medals, link tests and parsing,
// opening links, image loading and grey conversion, icon paths, queries on the lobby state,
// time texts and the fun statistics of a match. GUI thread only.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>
#include <string>

#include "Utils/UrlEncode.h" // urlDecode

class QDateTime;
class QLabel;
class QUrl;
class QWidget;
struct HeroProfStructure;

namespace Data {
struct MatchStatStructure;
struct ZuIdentifier;
struct FreeHeroLists;
} // namespace Data

// The three texts of one fun statistic.
struct FunStatTexts
{
    std::string showPNG;
    std::string name;
    std::string desc;
};

// Animation and widgets.
// Centres a 60 x 60 label playing the loading animation in host; the label becomes host's child
// and owns its movie.
void showLoadingAnimation(QWidget* host, QLabel** label);
// How a screen's label shows its text. The label makers of the screens make Plain labels: a name or
// an answer from outside shows as it stands and never renders as markup. Rich is asked for only
// where a fixed text of the lobby's own carries markup; whatever enters it from outside is escaped
// (QString::toHtmlEscaped) first.
enum class LabelText { Plain, Rich };
// Sets the label's text format as above; the label, for chaining.
QLabel* labelFormat(QLabel* label, LabelText kind = LabelText::Plain);
// A label of a form: its object name, place and style sheet; plain text.
QLabel* makeStyledLabel(QWidget* parent, const char* name, const QRect& rect, const QString& style);
void setRankMedal(int level, QLabel* label);
// Picture and tool-tip text of a rank medal; levels outside 1 to 7 give the locked medal.
void medalInfo(int level, QString& picture, QString& toolTip);
// A point of the main lobby window in global coordinates (the point itself without a window).
QPoint mainWindowToGlobal(const QPoint& point);
// The main lobby window's rectangle in global coordinates; the primary screen's available area
// when there is no main window.
QRect mainWindowGlobalRect();

// Heroes.
// The proficiency record of the store's hero of that key; null when there is none.
HeroProfStructure* getHeroProficiencyInfo(const std::string& heroKey);
bool isUsableHeroState(int state);
bool isFreeHeroState(int state);
// Shows the hero's proficiency badge of a level (the large one for size kind 3) scaled to
// iconSize; nothing happens for a key that names no hero.
void setHeroProficiencyIcon(QLabel* label, const std::string& heroKey, const std::string& level, int sizeKind,
    int iconSize);

// Links and the browser.
// The operator's browser from the settings; false when none is set.
bool readZuBrowserPath(std::wstring& path);
// Opens an http or https link in the operator's browser (one argument, never a shell) or the
// desktop's; any other scheme is refused. False when refused or when nothing could be started.
bool openUrl(const QUrl& url);
// The id of a content-server avatar link ("<host>/user/.../<id>.<ext>"); empty when it is none.
std::string avatarIdFromUrl(const QUrl& url);
bool isAvatarUrl(const QUrl& url);
bool isHeroPageUrl(const QUrl& url);
bool isHeroInfoXmlUrl(const QUrl& url);
bool isActivityPageUrl(const QUrl& url);
// The command pieces of a web-page link ".../a-b|c.html": a_b, c. Empty when it has none.
QStringList parseLinkUrl(const QUrl& url);

// Images and paths.
// Grey value (11 r + 16 g + 5 b) / 32 in place; alpha kept.
void toGrayImage(QImage& image);
QImage loadImageFile(const QString& path, bool grey, int size);
std::string getLocalGameDataDir();
// The picture of an account icon: "" the default icon, "ai.<key>" a product code, anything else
// an icon key. An id that finds no icon gives the bare prefix ":/newRes/game_data/".
std::string getAccountIconPath(const std::string& iconId);

// Queries on the lobby state.
bool isFriend(const std::string& accountId);
int matchPlayerLevel(const Data::MatchStatStructure* stat, const std::string& name);
bool isBelowMatchDetailLevel(const Data::MatchStatStructure* stat, const std::string& name);
// The queue status line from the team-finder service's queue state.
QString buildQueueStatusText();
// The same from the three values: game mode (0 classic, 1 bot match, 2 second map), solo flag
// and bot difficulty (1 to 3).
QString buildQueueStatusText(uint32_t mode, bool solo, int difficulty);
void lookupFunStatTexts(const std::string& key, FunStatTexts& texts);
void collectPrivilegeFreeHeroes(
    const Data::ZuIdentifier& identifier, const Data::FreeHeroLists& lists, std::set<std::string>& heroes);

// Time texts: seconds since 1970 (a whole decimal number with an optional sign) in local time
// with a QDateTime format. Any other text gives an empty result.
std::string formatUnixTime(const std::string& seconds, const QString& format);
// The local date and time of such a text; false (time untouched) for any other text.
bool localTimeFromSeconds(const std::string& seconds, QDateTime& time);
// Whole decimal text with an optional sign to a signed 64-bit number; false for anything else.
bool parseDecimalInt64(const std::string& text, int64_t& value);
// Text to int the way atoi reads it (leading blanks, a sign, the leading digits; 0 when none),
// saturated to the int range.
int asciiToInt(const std::string& text);

// Match statistics.
// A statistic text as a number: 0 when empty; throws boost::bad_lexical_cast when it is not a
// decimal 32-bit number.
int statTextToInt(const std::string& text);
// Picks two fun statistics per taking-part player slot into rows (ten rows of two keys).
void GenerateFunStat(const Data::MatchStatStructure* stat, std::string (*rows)[2]);
