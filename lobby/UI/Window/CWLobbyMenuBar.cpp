/*
 * Builds the mode buttons and turns a click into either a queue request or a page signal. buttons_
 * holds them in index order, and currentIndex_ names the selected one; refreshSelection brings the
 * buttons' look in line with it. Whether a button is enabled depends on locked_ and on what
 * GameModeController says about the mode, applied by updateBtns and, after a game-mode update, by
 * updateBtnsForGameMode. Three numberings are in use and must not be mixed: button index, queue
 * mode and game-mode flag.
 */
#include "UI/Window/CWLobbyMenuBar.h"

#include "Controllers/GameModeController.h"
#include "Controllers/UISignals.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamFinder.h"
#include "UI/Toolkit/ButtonExtensionStyle.h"
#include "UI/Toolkit/CWButtonExtension.h"
#include "UI/Window/CWWidgetProfileBar.h"
#include "UI/Toolkit/UICommonFun.h"
#include "QtUtils/TimeText.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"

#include <QLabel>
#include <QPropertyAnimation>

namespace {

// Must stay in the order in which initButtons fills buttons_: entry 3 gives button 3 the image
// duskhollow_normal.png and its pressed and disabled variants.
const char* const kImageKeys[7] = {"lobby", "solo", "premade", "duskhollow", "playerai", "gameroom", "training"};

// Allocates fresh layer and sprite parts on each call, so no two buttons share them. The first
// layer is a flat colour whose alpha follows the button's, the second the mode's picture with its
// own images for normal, pressed and disabled.
ButtonExtensionStyle modeButtonStyle(const std::string& key)
{
    ButtonExtensionStyle style;
    style.firstLayer = new ButtonLayerStyle();
    style.firstLayer->backgroundColor = QColor(167, 113, 55, 255);
    style.firstLayer->alphaFollows = true;
    style.firstLayer->scaled = false;
    style.secondLayer = new ButtonLayerStyle();
    style.secondLayer->normalImage = ":/newLauncher/lobby/" + key + "_normal.png";
    style.secondLayer->pressedImage = ":/newLauncher/lobby/" + key + "_selected.png";
    style.secondLayer->disabledImage = ":/newLauncher/lobby/" + key + "_disabled.png";
    style.secondLayer->scaled = true;
    style.secondLayer->alphaFollows = false;
    style.secondLayer->offsetX = 80;
    style.secondLayer->offsetY = 12;
    style.sprite = new ButtonSpriteStyle();
    style.sprite->sheetPath = ":/newLauncher/heroPicking/me_back.png";
    style.sprite->frameWidth = 380;
    style.sprite->frameHeight = 77;
    style.sprite->frameCount = 50;
    style.sprite->frameInterval = 33;
    style.sprite->hoverBehaviour = 3;
    style.sprite->rotation = 0;
    style.sprite->fillsButton = false;
    style.sprite->alphaFollows = false;
    style.hoverScale = 1.0;
    style.normalScale = 0.87;
    style.hoverAlpha = 0.3;
    style.normalAlpha = 0.0;
    style.scaleDuration = 200;
    style.alphaDuration = 300;
    style.flashOnFade = true;
    style.inertWhileSelected = true;
    style.keepCentre = false;
    return style;
}

ButtonExtensionStyle arrowStyle()
{
    ButtonExtensionStyle style;
    style.sprite = new ButtonSpriteStyle();
    style.sprite->sheetPath = ":/newLauncher/animations/arrow.png";
    style.sprite->frameWidth = 28;
    style.sprite->frameHeight = 15;
    style.sprite->frameCount = 13;
    style.sprite->frameInterval = 50;
    style.sprite->hoverBehaviour = 2;
    style.sprite->rotation = 0;
    style.sprite->fillsButton = true;
    style.sprite->alphaFollows = false;
    return style;
}

// Rows are 40 high and placed 55 apart by the callers. The order on screen differs from the index
// order: premade is button 2 but sits in the fifth row.
CWButtonExtension* modeButton(QWidget* parent, const char* name, int y)
{
    CWButtonExtension* b = new CWButtonExtension(parent);
    b->setObjectName(name);
    b->setGeometry(0, y, 214, 40);
    return b;
}

// The y must equal that of the button it covers, and the label must be created after that button
// to lie above it.
QLabel* timeLabel(QWidget* parent, const char* name, int y)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(0, y, 214, 40);
    l->setStyleSheet("color: white;\nfont: 16px \"Microsoft YaHei\";");
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    l->setMargin(5);
    l->setIndent(0);
    // The label lies over its mode button: it never takes the button's clicks, and until a
    // closed mode gives it a time it shows nothing and is hidden.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->hide();
    return l;
}

// Takes a queue mode, not a button index. Without a registered team finder the request is dropped
// silently.
void joinQueue(unsigned int mode)
{
    if (boost::shared_ptr<UISvcTeamFinder> finder = findUISvc<UISvcTeamFinder>(SvcTeamFinder))
        finder->singlePlayerJoinQueue(mode);
}

} // namespace

CWLobbyMenuBar::CWLobbyMenuBar(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    Form& f = *ui_;
    if (objectName().isEmpty())
        setObjectName("CWLobbyMenuBar");
    resize(291, 730);
    setWindowTitle("CWLobbyMenuBar");
    f.bg = new QWidget(this);
    f.bg->setObjectName("bg");
    f.bg->setGeometry(0, 0, 214, 730);
    f.bg->setStyleSheet("background-color: rgba(5, 0, 3, 215);");
    f.userProfile = new CWWidgetProfileBar(this);
    f.userProfile->setObjectName("userProfile");
    f.userProfile->setGeometry(0, 0, 214, 120);
    f.btns = new QWidget(this);
    f.btns->setObjectName("btns");
    f.btns->setGeometry(0, 120, 214, 601);
    f.bLobby = modeButton(f.btns, "bLobby", 5);
    f.bSolo = modeButton(f.btns, "bSolo", 60);
    f.bDuskhollow = modeButton(f.btns, "bDuskhollow", 115);
    f.bPlayerAI = modeButton(f.btns, "bPlayerAI", 170);
    f.bPremade = modeButton(f.btns, "bPremade", 225);
    f.bGameRoom = modeButton(f.btns, "bGameRoom", 280);
    f.bTraining = modeButton(f.btns, "bTraining", 335);
    f.bArrow = new CWButtonExtension(f.btns);
    f.bArrow->setObjectName("bArrow");
    f.bArrow->setGeometry(172, 490, 28, 15);
    f.lSolo = timeLabel(f.btns, "lSolo", 60);
    f.lPremade = timeLabel(f.btns, "lPremade", 225);
    f.lDuskhollow = timeLabel(f.btns, "lDuskhollow", 115);
    // Created last so that it stacks above the profile bar and the buttons.
    f.disableMask = new QWidget(this);
    f.disableMask->setObjectName("disableMask");
    f.disableMask->setGeometry(0, 0, 214, 730);
    f.disableMask->setStyleSheet("background-color: rgba(0, 0, 0, 150)");
    QMetaObject::connectSlotsByName(this);

    posAnimation_ = new QPropertyAnimation(this, "pos", this);
    expanded_ = true;
    currentIndex_ = 0;
    // Has to come before refreshSelection and the connection loop below, since both walk buttons_,
    // which is empty until now.
    initButtons();
    refreshSelection();
    f.bLobby->setSelected(true);
    f.disableMask->hide();
    setArrowVisible(false);

    for (CWButtonExtension* b : buttons_)
        connect(b, SIGNAL(clickedSignalWithEmitter(CWButtonExtension*)), this, SLOT(onBtnClicked(CWButtonExtension*)));
    connect(f.bArrow, SIGNAL(clicked()), this, SLOT(onArrowClicked()));
    UISignals* hub = UISignals::instance();
    connect(this, SIGNAL(BtnSignalLobby()), hub, SLOT(showLobbyPage()));
    // Looked up only once: if no frame parts are installed when the bar is built, these three
    // signals stay unconnected.
    if (FrameParts* ui = FrameHost::installedParts()) {
        connect(this, SIGNAL(BtnSignalPremade()), &ui->slotsMainWindow_, SLOT(on_PremadeBtn_click()));
        connect(this, SIGNAL(BtnSignalTraining()), &ui->slotsMainWindow_, SLOT(on_TrainingCampBtn_click()));
        connect(this, SIGNAL(BtnSignalGameRoom()), &ui->slotsMainWindow_, SLOT(on_PublicRoomBtn_click()));
    }
    connect(hub, SIGNAL(gameModeUpdated()), this, SLOT(updateBtnsForGameMode()));
}

CWLobbyMenuBar::~CWLobbyMenuBar() = default;

// Runs once. Appending a second time would make fourteen entries and index past the seven image
// keys.
void CWLobbyMenuBar::initButtons()
{
    const Form& f = *ui_;
    buttons_ << f.bLobby << f.bSolo << f.bPremade << f.bDuskhollow << f.bPlayerAI << f.bGameRoom << f.bTraining;
    for (int i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setup(modeButtonStyle(kImageKeys[i]));
        buttons_[i]->setSpriteRunning(false);
    }
    f.bArrow->setup(arrowStyle());
    f.bArrow->show();
}

// The first loop touches only buttons whose state is wrong, so a button that stays selected keeps
// its sprite running undisturbed. Going from index 0 to 3 stops button 0 and starts button 3. The
// second loop then animates every button, changed or not, to its own target scale and alpha.
void CWLobbyMenuBar::refreshSelection()
{
    for (int i = 0; i < buttons_.size(); ++i) {
        CWButtonExtension* b = buttons_[i];
        if (i == currentIndex_ && !b->isSelected()) {
            b->setSelected(true);
            b->setSpriteRunning(true);
        } else if (i != currentIndex_ && b->isSelected()) {
            b->setSelected(false);
            b->setSpriteRunning(false);
        }
    }
    for (CWButtonExtension* b : buttons_) {
        b->animateScaleTo(b->scaleFor(true));
        b->animateAlphaTo(b->alphaFor(true));
    }
}

// Moves the selection without emitting a signal or joining a queue. An index outside the list is
// ignored.
void CWLobbyMenuBar::selectButton(int index)
{
    if (index < 0 || index >= buttons_.size())
        return;
    // Enables the button even if its mode is closed or the bar is locked; the next update of the
    // buttons decides afresh.
    buttons_[index]->setEnabled(true);
    currentIndex_ = index;
    refreshSelection();
    buttons_[index]->setSelected(true);
}

// A button that is not in buttons_ gives index -1 and is ignored. The selection moves before the
// action, so receivers already read the new currentIndex().
void CWLobbyMenuBar::onBtnClicked(CWButtonExtension* b_)
{
    const int index = buttons_.indexOf(b_);
    if (index < 0)
        return;
    currentIndex_ = index;
    refreshSelection();
    // The cases are positions in buttons_, so reordering initButtons means changing them too.
    switch (index) {
    case 0:
        emit BtnSignalLobby();
        break;
    case 1:
        clickSolo();
        break;
    case 2:
        emit BtnSignalPremade();
        break;
    case 3:
        clickDuskhollow();
        break;
    case 4:
        clickPlayWithAI();
        break;
    case 5:
        emit BtnSignalGameRoom();
        break;
    case 6:
        emit BtnSignalTraining();
        break;
    }
}

void CWLobbyMenuBar::clickSolo()
{
    joinQueue(0);
}

// Queue mode 1 belongs to button 4, whereas game-mode flag 1 is premade.
void CWLobbyMenuBar::clickPlayWithAI()
{
    joinQueue(1);
}

void CWLobbyMenuBar::clickDuskhollow()
{
    joinQueue(2);
}

// Being closed takes precedence over disabledWhenOpen: the button is disabled and its label shows
// the opening time, for example "5/1 18:00 开启". An open mode loses its label, and its button is
// enabled unless disabledWhenOpen is set.
void CWLobbyMenuBar::updateModeButton(int flag, CWButtonExtension* button, QLabel* label, bool disabledWhenOpen)
{
    GameModeController* modes = GameModeController::getInstance();
    if (modes->isClosed(flag)) {
        button->setEnabled(false);
        const std::string time = formatUnixTime(modes->openingTime(flag), "M/d HH:mm");
        label->setText(QString::fromStdString(time) + QString::fromUtf8(" 开启"));
        label->show();
        return;
    }
    button->setEnabled(!disabledWhenOpen);
    label->clear();
    label->hide();
}

// Covers all seven buttons; only solo, premade and Duskhollow have a flag that can close them, the
// rest follow the lock alone.
void CWLobbyMenuBar::updateBtns()
{
    const Form& f = *ui_;
    f.bLobby->setEnabled(!locked_);
    updateModeButton(0, f.bSolo, f.lSolo, locked_);
    updateModeButton(1, f.bPremade, f.lPremade, locked_);
    updateModeButton(2, f.bDuskhollow, f.lDuskhollow, locked_);
    f.bPlayerAI->setEnabled(!locked_);
    f.bGameRoom->setEnabled(!locked_);
    f.bTraining->setEnabled(!locked_);
    // The 7 is the length of buttons_ and must change with it.
    if (currentIndex_ < 7) {
        refreshSelection();
        buttons_[currentIndex_]->setSelected(true);
    }
}

void CWLobbyMenuBar::updateBtnsForGameMode()
{
    // Passing false below would enable open modes during a lock. Nothing is lost by skipping,
    // because unlocking runs updateBtns, which asks for the closed state again.
    if (locked_)
        return;
    const Form& f = *ui_;
    updateModeButton(0, f.bSolo, f.lSolo, false);
    updateModeButton(1, f.bPremade, f.lPremade, false);
    updateModeButton(2, f.bDuskhollow, f.lDuskhollow, false);
}

void CWLobbyMenuBar::setLocked(bool locked)
{
    locked_ = locked;
    updateBtns();
}

// Toggles only on a real change, so repeated calls with the same value do not restart the slide.
void CWLobbyMenuBar::setExpanded(bool expanded)
{
    if (expanded != expanded_)
        onArrowClicked();
}

void CWLobbyMenuBar::setArrowVisible(bool visible)
{
    ui_->bArrow->setVisible(visible);
    // A hidden arrow does not animate: it would wake the program for nothing.
    ui_->bArrow->setSpriteRunning(visible);
}

// The mask covers the buttons and keeps clicks from them, but leaves locked_ and their enabled
// state as they are.
void CWLobbyMenuBar::setMaskVisible(bool visible)
{
    ui_->disableMask->setVisible(visible);
}

// Flips the state first; everything after it reads the new value.
void CWLobbyMenuBar::onArrowClicked()
{
    expanded_ = !expanded_;
    posAnimation_->stop();
    // Starting from the present position lets a click in mid-slide reverse the bar without a jump.
    posAnimation_->setStartValue(pos());
    // Moving 166 left leaves 48 of the 214-wide background in view. The arrow, at x 172 to 200,
    // then lies at 6 to 34 and can still be clicked. Both end points assume the bar rests at its
    // parent's origin.
    posAnimation_->setEndValue(expanded_ ? QPoint(0, 0) : QPoint(-166, 0));
    posAnimation_->setDuration(120);
    posAnimation_->start();
    if (expanded_) {
        ui_->userProfile->expand();
        ui_->bArrow->setSpriteRotation(0);
    } else {
        ui_->userProfile->collapse();
        ui_->bArrow->setSpriteRotation(180);
    }
    // The same offset as in modeButtonStyle, for both states; keep the two in step.
    for (CWButtonExtension* b : buttons_)
        b->setOverlayOffset(80, 12);
}
