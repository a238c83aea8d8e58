/*
 * Lets a group pick its map, its mode and the bot difficulty, and keeps the buttons in step with
 * the team match service. A choice that differs from the service's value disables the whole widget
 * and is sent to the service. syncFromGroup later enables the widget again and sets the buttons
 * from the value the service then holds; resetSelection also enables it. The service is looked up
 * anew for each action and may be absent.
 */
#include "UI/TMM/CWidgetGameModeSelector.h"

#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamMatch.h"
#include "UI/TMM/CWidgetMapSelector.h"

#include <QRadioButton>

namespace {

QRadioButton* radio(QWidget* parent, const char* name, QRect geometry, const QString& text = QString())
{
    QRadioButton* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    r->setGeometry(geometry);
    r->setCursor(Qt::PointingHandCursor);
    return r;
}

// Each %1 is replaced by the object name, so the rule applies to that one button, and the name
// must equal the one given to radio().
QString modeIndicator(const char* name, const char* checked, const char* unchecked)
{
    return QString("#%1::indicator { width: 123px; height: 29px; }"
                   "#%1::indicator:checked { image: url(:/newLauncher/buttons/%2); }"
                   "#%1::indicator:unchecked { image: url(:/newLauncher/buttons/%3); }")
        .arg(name, checked, unchecked);
}

} // namespace

CWidgetGameModeSelector::CWidgetGameModeSelector(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetGameModeSelector");
    resize(492, 321);
    ui_.background = new QWidget(this);
    ui_.background->setObjectName("background");
    ui_.background->setGeometry(0, 0, 492, 321);
    ui_.background->setStyleSheet("#background { background-color: rgba(5, 0, 3, 140); }");
    ui_.extra = new QWidget(ui_.background);
    ui_.extra->setObjectName("extra");
    ui_.extra->setGeometry(0, 262, 492, 59);
    ui_.mode = new QWidget(ui_.extra);
    ui_.mode->setObjectName("mode");
    ui_.mode->setGeometry(0, 0, 246, 59);
    ui_.mode->setStyleSheet(modeIndicator("make", "pipei_2.png", "pipei_1.png")
                            + modeIndicator("bot", "renji_2.png", "renji_1.png"));
    ui_.make = radio(ui_.mode, "make", QRect(10, 15, 107, 25));
    ui_.bot = radio(ui_.mode, "bot", QRect(129, 15, 107, 25));
    ui_.make->setChecked(true);
    // Radio buttons exclude each other only among siblings. Giving the difficulty buttons a parent
    // of their own keeps their choice independent of the mode pair.
    ui_.difficulty = new QWidget(ui_.extra);
    ui_.difficulty->setObjectName("difficulty");
    ui_.difficulty->setGeometry(246, 0, 246, 59);
    ui_.difficulty->setStyleSheet(
        "QRadioButton { font: 12px \"Microsoft YaHei\"; color: #6b6e7b; }"
        "QRadioButton:checked { color: #b2b6c4; }"
        "QRadioButton::indicator:unchecked { image: url(:/newLauncher/buttons/s1.jpg); }"
        "QRadioButton::indicator:checked { image: url(:/newLauncher/buttons/s2.jpg); }");
    ui_.easy = radio(ui_.difficulty, "easy", QRect(24, 20, 50, 18), QString::fromUtf8("简单"));
    ui_.normal = radio(ui_.difficulty, "normal", QRect(98, 20, 50, 18), QString::fromUtf8("中等"));
    ui_.hard = radio(ui_.difficulty, "hard", QRect(173, 20, 50, 18), QString::fromUtf8("困难"));
    ui_.easy->setChecked(true);
    ui_.maps = new CWidgetMapSelector(ui_.background);
    ui_.maps->setObjectName("maps");
    ui_.maps->setGeometry(0, 0, 492, 262);

    connect(ui_.maps, SIGNAL(mapChanged(size_t)), this, SLOT(onMapChanged(size_t)));
    // clicked() comes from the user and not from setChecked(), so the sync methods can set these
    // buttons without sending a request back to the service.
    connect(ui_.make, SIGNAL(clicked()), this, SLOT(onTeamMode()));
    connect(ui_.bot, SIGNAL(clicked()), this, SLOT(onBotMode()));
    connect(ui_.easy, SIGNAL(clicked()), this, SLOT(onEasyMode()));
    connect(ui_.normal, SIGNAL(clicked()), this, SLOT(onNormalMode()));
    connect(ui_.hard, SIGNAL(clicked()), this, SLOT(onHardMode()));
}

boost::shared_ptr<UISvcTeamMatch> CWidgetGameModeSelector::teamMatchService()
{
    return findUISvc<UISvcTeamMatch>(SvcTeamMatch);
}

// Acts only when leaving mode 1. A click on the button already in force sends nothing and must not
// disable the widget, since no change would follow to enable it.
void CWidgetGameModeSelector::onTeamMode()
{
    const boost::shared_ptr<UISvcTeamMatch> svc = teamMatchService();
    if (!svc || svc->getMatchmakingValue() != 1)
        return;
    setEnabled(false);
    svc->setGameMode(0);
}

void CWidgetGameModeSelector::onBotMode()
{
    const boost::shared_ptr<UISvcTeamMatch> svc = teamMatchService();
    if (!svc || svc->getMatchmakingValue() == 1)
        return;
    setEnabled(false);
    svc->setGameMode(1);
    ui_.difficulty->show();
}

void CWidgetGameModeSelector::onEasyMode() { requestDifficulty(1); }
void CWidgetGameModeSelector::onNormalMode() { requestDifficulty(2); }
void CWidgetGameModeSelector::onHardMode() { requestDifficulty(3); }

// The levels 1, 2 and 3 are the same values syncDifficulty reads back. Asking for the level
// already set does nothing.
void CWidgetGameModeSelector::requestDifficulty(int level)
{
    const boost::shared_ptr<UISvcTeamMatch> svc = teamMatchService();
    if (!svc || svc->getOptionByte() == level)
        return;
    setEnabled(false);
    svc->setOptionByte(static_cast<unsigned char>(level));
}

// Map 0 starts in mode 0 and map 1 in mode 2, matching the cases in syncFromGroup. The buttons
// change at once, before the service's answer.
void CWidgetGameModeSelector::onMapChanged(size_t map)
{
    const boost::shared_ptr<UISvcTeamMatch> svc = teamMatchService();
    setEnabled(false);
    showModesForMap(map);
    if (!svc)
        return;
    if (map == 0)
        svc->setGameMode(0);
    else if (map == 1)
        svc->setGameMode(2);
}

// Map 1 has no bot button. Both maps go back to the make button with the difficulty hidden, so a
// bot choice does not survive a change of map.
void CWidgetGameModeSelector::showModesForMap(size_t map)
{
    if (map == 0) {
        ui_.bot->show();
        ui_.difficulty->hide();
        ui_.make->setChecked(true);
    } else if (map == 1) {
        ui_.bot->hide();
        ui_.difficulty->hide();
        ui_.make->setChecked(true);
    }
}

void CWidgetGameModeSelector::syncFromGroup(bool editable)
{
    setEnabled(true);
    // Enabling the parent does not enable a child that was disabled explicitly, so a player who
    // may not edit keeps this area locked although the widget itself was just enabled.
    ui_.extra->setEnabled(editable);
    ui_.maps->setSelectable(editable);
    const boost::shared_ptr<UISvcTeamMatch> svc = teamMatchService();
    // Without a service the value is -1, which falls to the default case and leaves the buttons as
    // they are.
    switch (svc ? svc->getMatchmakingValue() : -1) {
    case 0:
        ui_.bot->show();
        ui_.difficulty->hide();
        ui_.make->setChecked(true);
        ui_.maps->setMap(0);
        break;
    case 1:
        ui_.bot->show();
        ui_.bot->setChecked(true);
        ui_.difficulty->show();
        syncDifficulty();
        ui_.maps->setMap(0);
        break;
    case 2:
        ui_.bot->hide();
        ui_.difficulty->hide();
        ui_.make->setChecked(true);
        ui_.maps->setMap(1);
        break;
    default:
        break;
    }
}

// The option byte counts only in mode 1. A value outside 1 to 3 keeps the button that is checked
// now.
void CWidgetGameModeSelector::syncDifficulty()
{
    const boost::shared_ptr<UISvcTeamMatch> svc = teamMatchService();
    if (!svc || svc->getMatchmakingValue() != 1)
        return;
    switch (svc->getOptionByte()) {
    case 1:
        ui_.easy->setChecked(true);
        break;
    case 2:
        ui_.normal->setChecked(true);
        break;
    case 3:
        ui_.hard->setChecked(true);
        break;
    default:
        break;
    }
}

void CWidgetGameModeSelector::resetSelection()
{
    setEnabled(true);
    if (const boost::shared_ptr<UISvcTeamMatch> svc = teamMatchService())
        svc->clearOptionFlags();
    ui_.maps->resetMap();
    // Must follow resetMap, because the mode buttons are chosen from the map that is current after
    // the reset.
    showModesForMap(ui_.maps->currentMap());
}
