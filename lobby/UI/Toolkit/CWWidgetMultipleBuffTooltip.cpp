/*
 * Builds one shared tip panel and fills it from an upgrade entry. The constructor lays two sets of
 * rows over each other, one for cards and one for a server bonus, and saves their rich texts as
 * templates with numbered markers. showBuff picks the set by the entry's kind; showCards and
 * showServerBonus then switch the visibility of both sets and fill the templates. Since the panel
 * is shared, each call has to undo what the previous one left.
 */
#include "UI/Toolkit/CWWidgetMultipleBuffTooltip.h"

#include "QtUtils/TimeText.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UITranslation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QLabel>

namespace {

const wchar_t* const kNumber = L"<span style=\" font-size:14px; font-weight:600; color:#00d0ff;\">%1</span>";

// The argument is itself a marker such as %3: arg replaces the %1 of kNumber with it and does not
// scan the inserted text again, so the result is a styled span still waiting for its value.
QString numberSpan(const wchar_t* placeholder)
{
    return QString::fromWCharArray(kNumber).arg(QString::fromWCharArray(placeholder));
}

QString wordSpan(const wchar_t* text)
{
    return QString::fromWCharArray(L"<span style=\" font-size:14px; color:#758b99;\">%1</span>")
        .arg(QString::fromWCharArray(text));
}

QString document(const QString& body)
{
    return "<html><head/><body><p>" + body + "</p></body></html>";
}

// Markers 1 to 4 take year, month, day and time, and the last word follows the time. Filled with
// 2030, 4, 5 and 08:00:00 it reads 2030年4月5日, then 08:00:00到期 on the next line.
QString dateTemplate(const wchar_t* last)
{
    return document(numberSpan(L"%1") + wordSpan(L"年") + numberSpan(L"%2") + wordSpan(L"月") + numberSpan(L"%3")
                    + wordSpan(L"日") + "<br/>" + numberSpan(L"%4") + wordSpan(last));
}

// The style arrives as wide text because some of the sheets name their font in Chinese characters.
QLabel* multipleBuffTooltipMakeLabel(QWidget* parent, const char* name, const QRect& geometry, const wchar_t* style,
                                     const QString& text)
{
    QLabel* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setStyleSheet(QString::fromWCharArray(style));
    label->setText(text);
    label->setWordWrap(true);
    label->setIndent(0);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QFrame* makeLine(QWidget* parent, const char* name, const QRect& geometry)
{
    QFrame* line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(geometry);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setStyleSheet("color: #222526;");
    return line;
}

const wchar_t* const kTitleStyle = L"color: #98b4c6; font: 16px \"Microsoft YaHei\"; border: none;";
const wchar_t* const kCaptionStyle = L"color: #98b4c6; font: 14px \"Microsoft YaHei\";";
const wchar_t* const kValueStyle = L"color: #00d0ff; font: 14px \"微软雅黑\";";
const wchar_t* const kDetailStyle = L"color: #98b4c6; font: 14px \"微软雅黑\";";
const wchar_t* const kNoteStyle = L"color: #758699; font: 12px \"Microsoft YaHei\";";

CWWidgetMultipleBuffTooltip* g_instance = nullptr;

} // namespace

// Made on first use, since a widget needs the application object to exist.
CWWidgetMultipleBuffTooltip* CWWidgetMultipleBuffTooltip::instance()
{
    if (!g_instance) {
        g_instance = new CWWidgetMultipleBuffTooltip();
        // The tip must not outlive the application object: it goes when the application quits.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, []() {
                // The pointer is cleared first, so it does not refer to the tip while it is being
                // destroyed. The destructor is private; the lambda may call it because it stands
                // inside a member function.
                CWWidgetMultipleBuffTooltip* tip = g_instance;
                g_instance = nullptr;
                delete tip;
            });
        }
    }
    return g_instance;
}

CWWidgetMultipleBuffTooltip::CWWidgetMultipleBuffTooltip()
{
    setObjectName("WidgetMultipleBuffTooltip");
    resize(302, 307);

    const QString notOwned =
        QString::fromWCharArray(L"<html><head/><body><p><span style=\" color:#758b99;\">未拥有</span></p></body></html>");
    const QString winText = document(numberSpan(L"%1") + wordSpan(L"场胜利"));
    // The percent sign before the space is no marker and stays as text, so %1 = 50 shows as 50%
    // followed by the name put in for %2.
    const QString detailText = document(wordSpan(L"全服加成 ") + numberSpan(L"%1")
                                        + QString::fromWCharArray(
                                            L"<span style=\" font-size:14px; color:#98b4c6;\">% %2</span>"));
    const QString noteText = QString::fromWCharArray(
        L"<html><head/><body><p>同时使用胜利卡、时间卡，获胜得三倍<span style=\" color:#98b4c6;\">%1</span></p></body></html>");

    ui_.bg1 = new QWidget(this);
    ui_.bg1->setObjectName("bg1");
    ui_.bg1->setGeometry(0, 0, 184, 185);
    // The id selector keeps the dark background on the panel; without a selector it would pass
    // down to the labels and lines as well.
    ui_.bg1->setStyleSheet("QWidget#bg1{background-color: rgba(0, 0, 0, 200); background-repeat: no-repeat;}");

    QWidget* bg = ui_.bg1;
    ui_.title = multipleBuffTooltipMakeLabel(bg, "title", QRect(10, 5, 151, 30), kTitleStyle,
                                             QString::fromWCharArray(L"双倍金币卡"));
    ui_.line = makeLine(bg, "line", QRect(10, 35, 164, 16));
    ui_.winTitle = multipleBuffTooltipMakeLabel(bg, "winTitle", QRect(10, 50, 60, 20), kCaptionStyle,
                                                QString::fromWCharArray(L"胜利卡"));
    // Shares its rectangle with nonwinCard, and bonusDetail overlaps both, so just one of the
    // three may be visible at a time. The day rows below overlap in the same way.
    ui_.winRestTimes = multipleBuffTooltipMakeLabel(bg, "winRestTimes", QRect(70, 50, 101, 20), kValueStyle, winText);
    ui_.nonwinCard = multipleBuffTooltipMakeLabel(bg, "nonwinCard", QRect(70, 50, 101, 20), kValueStyle, notOwned);
    ui_.bonusDetail = multipleBuffTooltipMakeLabel(bg, "bonusDetail", QRect(10, 50, 161, 20), kDetailStyle, detailText);
    ui_.dayRestTimes = multipleBuffTooltipMakeLabel(bg, "dayRestTimes", QRect(70, 75, 251, 41), kValueStyle,
                                                    dateTemplate(L"到期"));
    ui_.bonusCountdown = multipleBuffTooltipMakeLabel(bg, "bonusCountdown", QRect(10, 75, 171, 51), kDetailStyle,
                                                      dateTemplate(L"截止"));
    ui_.dayTitle = multipleBuffTooltipMakeLabel(bg, "dayTitle", QRect(10, 85, 51, 20), kCaptionStyle,
                                                QString::fromWCharArray(L"时间卡"));
    ui_.nondayCard = multipleBuffTooltipMakeLabel(bg, "nondayCard", QRect(70, 85, 101, 20), kValueStyle, notOwned);
    ui_.line_2 = makeLine(bg, "line_2", QRect(10, 120, 164, 16));
    ui_.note = multipleBuffTooltipMakeLabel(bg, "note", QRect(10, 130, 161, 51), kNoteStyle, noteText);
    ui_.note->setFrameShape(QFrame::NoFrame);
    ui_.note->setFrameShadow(QFrame::Plain);
    ui_.note->setLineWidth(1);

    // Has to happen before the first fill: a filled text has no markers left, and arg would then
    // leave the old values in place.
    winTemplate_ = ui_.winRestTimes->text();
    dayTemplate_ = ui_.dayRestTimes->text();
    endTemplate_ = ui_.bonusCountdown->text();
    detailTemplate_ = ui_.bonusDetail->text();
    noteTemplate_ = ui_.note->text();
}

CWWidgetMultipleBuffTooltip::~CWWidgetMultipleBuffTooltip() = default;

// Kinds 1 and 2 are the gold and experience cards, with wins left and an end time; 3 to 5 are
// server bonuses. The kind is checked before a label is touched, so a false result leaves the
// previous content on the panel.
bool CWWidgetMultipleBuffTooltip::showBuff(const UpgradeEntry* entry)
{
    if (!entry)
        return false;
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    switch (entry->kind) {
    case 1:
        ui_.title->setText(t.doubleGoldCardText);
        showCards(countLeft(entry->winQuantity, entry->wins), entry->endTime);
        // Built from the template because a server bonus replaces the whole note with its own
        // sentence.
        ui_.note->setText(noteTemplate_.arg(t.goldText));
        return true;
    case 2:
        ui_.title->setText(t.doubleExpCardText);
        showCards(countLeft(entry->winQuantity, entry->wins), entry->endTime);
        ui_.note->setText(noteTemplate_.arg(t.experienceText));
        return true;
    case 3:
    case 4:
    case 5:
        showServerBonus(*entry);
        return true;
    default:
        return false;
    }
}

void CWWidgetMultipleBuffTooltip::showCards(int winsLeft, const std::string& endTime)
{
    // Starts as if both cards were owned, which also brings back rows hidden by an earlier call;
    // the checks below then swap in the not-owned labels.
    ui_.bonusCountdown->hide();
    ui_.bonusDetail->hide();
    ui_.dayRestTimes->show();
    ui_.dayTitle->show();
    ui_.winRestTimes->show();
    ui_.winTitle->show();
    ui_.nondayCard->hide();
    ui_.nonwinCard->hide();

    // Three wins left show as 3场胜利; zero or less counts as no win card.
    if (winsLeft > 0) {
        ui_.winRestTimes->setText(winTemplate_.arg(winsLeft));
    } else {
        ui_.nonwinCard->show();
        ui_.winRestTimes->hide();
    }

    // An empty end time means no day card, as opposed to a text that cannot be read as a time,
    // which is handled below.
    if (endTime.empty()) {
        ui_.nondayCard->show();
        ui_.dayRestTimes->hide();
        return;
    }
    QDateTime end;
    if (localTimeFromSeconds(endTime, end)) {
        // All four values go in with one arg call, so a value put in is not searched for markers.
        // Month and day have no leading zero, while the time does: 4, 5 and 08:00:00.
        ui_.dayRestTimes->setText(dayTemplate_.arg(QString::number(end.date().year()),
            QString::number(end.date().month()), QString::number(end.date().day()), end.toString("HH:mm:ss")));
    } else {
        // Not a number of seconds: the row stays empty rather than showing a made-up date.
        ui_.dayRestTimes->clear();
    }
}

void CWWidgetMultipleBuffTooltip::showServerBonus(const UpgradeEntry& entry)
{
    // Hides both not-owned labels as well, since showCards may have left either of them visible.
    ui_.bonusCountdown->show();
    ui_.bonusDetail->show();
    ui_.dayRestTimes->hide();
    ui_.dayTitle->hide();
    ui_.winRestTimes->hide();
    ui_.winTitle->hide();
    ui_.nondayCard->hide();
    ui_.nonwinCard->hide();

    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    // The last branch stands for kind 5; this relies on showBuff letting only 3, 4 and 5 through.
    const QString name = entry.kind == 3 ? t.goldText : entry.kind == 4 ? t.experienceText : t.heroProficiencyText;
    ui_.title->setText(name + t.globalBuffText);
    ui_.bonusDetail->setText(detailTemplate_.arg(QString::number(entry.percent), name));
    setBonusEndTime(entry.endTime);
    ui_.note->setText(QString::fromWCharArray(L"在活动时间段内结束的每场游戏都会获得额外服务器加成"));
}

// Changes the text alone, not the visibility, so the line appears only while the bonus rows are
// shown. A text that cannot be converted empties the line, and the next good one fills it again
// from the template.
void CWWidgetMultipleBuffTooltip::setBonusEndTime(const std::string& endTime)
{
    QDateTime end;
    if (!localTimeFromSeconds(endTime, end)) {
        ui_.bonusCountdown->clear();
        return;
    }
    ui_.bonusCountdown->setText(endTemplate_.arg(QString::number(end.date().year()),
        QString::number(end.date().month()), QString::number(end.date().day()), end.toString("HH:mm:ss")));
}
