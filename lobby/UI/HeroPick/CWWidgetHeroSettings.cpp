/*
 * Builds the bar's count-down and its three buttons, then switches between two layouts by pick
 * mode. setMode() decides which buttons are visible and enables the confirm buttons, so a call to
 * setConfirmDisabled() has to come after it to last. Both confirm buttons end in the same
 * confirmBtnClicked() signal, while the back button sends its rejection straight out as a message.
 */
#include "UI/HeroPick/CWWidgetHeroSettings.h"

#include "Msg/HeroPick.h"
#include "Services/LobbyQueries.h"
#include "Sound/SoundManager.h"
#include "UI/Toolkit/Labels/CWWidgetCountdownTimer.h"
#include "UI/Toolkit/CWGeneralButton.h"

namespace {

CWGeneralButton* button(QWidget* parent, const char* name, int x)
{
    CWGeneralButton* b = new CWGeneralButton(parent);
    b->setObjectName(name);
    b->setGeometry(x, 13, 136, 35);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

CWWidgetHeroSettings::CWWidgetHeroSettings(QWidget* parent)
    : QWidget(parent)
{
    Form& f = ui_;
    setObjectName("WidgetHeroSettings");
    resize(330, 61);
    setWindowTitle("Form");
    setContextMenuPolicy(Qt::NoContextMenu);
    f.widget = new QWidget(this);
    f.widget->setObjectName("widget");
    f.widget->setGeometry(0, 0, 330, 61);
    f.widget->setStyleSheet("");
    f.ctimer = new CWWidgetCountdownTimer(f.widget);
    f.ctimer->setObjectName("ctimer");
    f.ctimer->setGeometry(169, 0, 81, 61);
    f.accept = button(f.widget, "accept", 175);
    f.accept->setStyleSheet("");
    f.reject = button(f.widget, "reject", 36);
    // Same place as accept: setMode() shows one of the two and hides the other.
    f.accept_2 = button(f.widget, "accept_2", 175);
    f.accept_2->setStyleSheet("");
    f.accept->raise();
    f.reject->raise();
    f.accept_2->raise();
    // Raised last, so the count-down (x 169 to 250) is drawn over the confirm button that starts
    // at x 175.
    f.ctimer->raise();
    f.accept->setupButton(":/newLauncher/heroPicking/ok2.png", ":/newLauncher/heroPicking/ok_disable2.png", false);
    f.accept_2->setupButton(":/newLauncher/heroPicking/ok.png", ":/newLauncher/heroPicking/ok_disable.jpg", false);
    f.reject->setupButton(":/newLauncher/heroPicking/fanhui.png", "", true);
}

CWWidgetHeroSettings::~CWWidgetHeroSettings() = default;

void CWWidgetHeroSettings::setMode(int mode)
{
    Form& f = ui_;
    mode_ = mode;
    if (isUsableHeroState(mode)) {
        // The timer covers part of accept_2, so mouse events must pass through it, or clicks there
        // would not reach the button.
        f.ctimer->setAttribute(Qt::WA_TransparentForMouseEvents);
        f.ctimer->show();
        f.ctimer->startAnimation();
        f.reject->hide();
        f.accept_2->show();
        f.accept->hide();
    } else {
        f.ctimer->hide();
        f.reject->show();
        f.accept->show();
        f.accept_2->hide();
    }
    f.accept->setDisabled(false);
    f.accept_2->setDisabled(false);
    f.accept->setClickSoundKey("button_select");
    f.reject->setClickSoundKey("button_select");
    // Once for the bar's life: a click emits once however many picks came before.
    if (!connected_) {
        connected_ = true;
        connect(f.accept, SIGNAL(clicked()), this, SLOT(accept()));
        connect(f.accept_2, SIGNAL(clicked()), this, SLOT(accept()));
        connect(f.reject, SIGNAL(clicked()), this, SLOT(reject()));
    }
}

// Sets both buttons, so the caller need not know which one the mode shows.
void CWWidgetHeroSettings::setConfirmDisabled(bool disabled)
{
    ui_.accept->setDisabled(disabled);
    ui_.accept_2->setDisabled(disabled);
}

// The number is shown as given. With sound, 5 plays button_clock, while 0 or less plays
// match_found.
void CWWidgetHeroSettings::setCountDown(int seconds, bool withSound)
{
    const QString text = QString::number(seconds, 10);
    if (withSound)
        SoundManager::instance()->playSoundByKey(seconds <= 0 ? "match_found" : "button_clock", false);
    ui_.ctimer->setText(text);
}

void CWWidgetHeroSettings::accept()
{
    emit confirmBtnClicked();
}

void CWWidgetHeroSettings::reject()
{
    Msg::HeroPick::RejectHeroPicking();
}
