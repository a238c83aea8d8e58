#pragma once
// Free functions shared by the screens: loading animation, medals, label formats, hero badges,
// opening links, image loading and grey conversion, the queue status line. GUI thread only.
// Queries on the lobby state are in Services/LobbyQueries.h; link and time texts in common/.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>

class QLabel;
class QUrl;
class QWidget;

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
// Shows the hero's proficiency badge of a level (the large one for size kind 3) scaled to
// iconSize; nothing happens for a key that names no hero.
void setHeroProficiencyIcon(QLabel* label, const std::string& heroKey, const std::string& level, int sizeKind,
    int iconSize);

// Links and the browser.
// The operator's browser from the settings; false when none is set.
bool readZuBrowserPath(std::wstring& path);
// Opens an http or https link in the operator's browser (one argument, never a shell) or the
// desktop's; any other scheme is refused. False when refused or when nothing could be started;
// then a pop-up tells the player which address to open, its cookie and tokens masked.
bool openUrl(const QUrl& url);

// Numbers.
// What is left of a server's count once its used part is taken: worked out wide, so extreme
// values never wrap, and bounded to 0 .. INT_MAX.
int countLeft(int32_t total, int32_t used);

// Images.
// Grey value (11 r + 16 g + 5 b) / 32 in place; alpha kept.
void toGrayImage(QImage& image);
QImage loadImageFile(const QString& path, bool grey, int size);

// The queue status line from the team-finder service's queue state.
QString buildQueueStatusText();
// The same from the three values: game mode (0 classic, 1 bot match, 2 second map), solo flag
// and bot difficulty (1 to 3).
QString buildQueueStatusText(uint32_t mode, bool solo, int difficulty);
