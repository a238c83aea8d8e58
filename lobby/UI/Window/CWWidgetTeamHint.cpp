/*
 * Shows a small panel that slides open while the player is in a team, a game room or the training
 * camp. showStatus() picks the texts and calls open(), which widens the background and lets
 * open_step2() reveal the controls at the end. close() works in reverse: it hides the controls,
 * narrows the background and hides the panel in close_step3(). The two animations drive the same
 * size property, so each direction stops the other before it starts. The buttons only report to
 * UISignals.
 */
#include "UI/Window/CWWidgetTeamHint.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPropertyAnimation>

CWWidgetTeamHint::CWWidgetTeamHint(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    if (objectName().isEmpty())
        setObjectName("CWWidgetTeamHint");
    resize(244, 80);
    ui_->closeBtn = new CWSimpleButton(this);
    ui_->closeBtn->setObjectName("closeBtn");
    ui_->closeBtn->setGeometry(190, 2, 23, 23);
    ui_->closeBtn->setStyleSheet("#closeBtn\n{\n\tborder-image: url(:/newLauncher/buttons/setup_btn_quit.png);\n}");
    ui_->status = new QLabel(this);
    ui_->status->setObjectName("status");
    ui_->status->setGeometry(14, 13, 141, 24);
    QFont font;
    font.setFamily("Microsoft YaHei");
    font.setWeight(50);
    font.setItalic(false);
    ui_->status->setFont(font);
    ui_->status->setStyleSheet("color: #b0b6c4;\nfont: 14px \"Microsoft YaHei\";");
    ui_->status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui_->status->setMargin(5);
    ui_->backBtn = new CWSimpleButton(this);
    ui_->backBtn->setObjectName("backBtn");
    ui_->backBtn->setGeometry(160, 2, 23, 23);
    ui_->backBtn->setStyleSheet("#backBtn\n{\n\tborder-image: url(:/newLauncher/buttons/back_team.png);\n}");
    ui_->bg = new QWidget(this);
    ui_->bg->setObjectName("bg");
    // Starts with no width, so the first opening slides over the full distance.
    ui_->bg->setGeometry(0, 0, 0, 50);
    ui_->bg->setStyleSheet("#bg\n{\n\tbackground-color: rgba(0,0,0,174);\n}");
    // The background was created last and would cover the controls, so it is raised first and they
    // are raised over it.
    ui_->bg->raise();
    ui_->backBtn->raise();
    ui_->closeBtn->raise();
    ui_->status->raise();
    setWindowTitle(QCoreApplication::translate("CWWidgetTeamHint", "CWWidgetTeamHint"));
    ui_->status->setText(QCoreApplication::translate("CWWidgetTeamHint", "组队中 . . ."));
    QMetaObject::connectSlotsByName(this);

    initButtons();
    // An explicit hide keeps the panel from appearing together with its parent; open() is what
    // shows it.
    hide();
    mOpenAnimation.reset(new QPropertyAnimation(ui_->bg, "size"));
    mCloseAnimation.reset(new QPropertyAnimation(ui_->bg, "size"));
    connect(mOpenAnimation.get(), SIGNAL(finished()), this, SLOT(open_step2()));
    connect(mCloseAnimation.get(), SIGNAL(finished()), this, SLOT(close_step3()));
    connect(UISignals::instance(), SIGNAL(closeTeamHintSig()), this, SLOT(close()));
}

CWWidgetTeamHint::~CWWidgetTeamHint()
{
    // The animations drive a child: stop them before the children go.
    mOpenAnimation->stop();
    mCloseAnimation->stop();
}

void CWWidgetTeamHint::initButtons()
{
    for (CWSimpleButton* button : {ui_->closeBtn, ui_->backBtn}) {
        button->applyPreset(0, 1);
        button->setScales(0.8, 1.0, 0.95, 0.8);
        button->setAlphas(0.75, 1.0, 1.0, 0.3);
    }
    connect(ui_->closeBtn, SIGNAL(clicked()), this, SLOT(onCloseBtnClicked()));
    connect(ui_->backBtn, SIGNAL(clicked()), this, SLOT(onBackBtnClicked()));
}

void CWWidgetTeamHint::setSrcStatus(int srcStatus)
{
    // Stored before the range check, so onCloseBtnClicked() reports even a status that has no
    // texts.
    mSrcStatus = srcStatus;
    // One row per status, in the order label, tooltip of the close button, tooltip of the back
    // button.
    static const char* const texts[3][3] = {
        {"组队中. . .", "退出组队", "返回组队页面"},
        {"游戏房间中. . .", "退出游戏房间", "返回游戏房间"},
        {"训练营中. . .", "退出训练营", "返回训练营"},
    };
    // Outside 0 to 2 there is no row to read, so the previous texts stay.
    if (srcStatus < 0 || srcStatus > 2)
        return;
    ui_->status->setText(QString::fromUtf8(texts[srcStatus][0]));
    ui_->closeBtn->setToolTip(QString::fromUtf8(texts[srcStatus][1]));
    ui_->backBtn->setToolTip(QString::fromUtf8(texts[srcStatus][2]));
}

void CWWidgetTeamHint::showStatus(int srcStatus)
{
    setSrcStatus(srcStatus);
    open();
}

void CWWidgetTeamHint::open()
{
    // A close still running would hide the panel after this opening: the last request wins.
    mCloseAnimation->stop();
    ui_->closeBtn->hide();
    ui_->backBtn->hide();
    ui_->status->hide();
    show();
    ui_->bg->show();
    mOpenAnimation->stop();
    mOpenAnimation->setEndValue(QSize(215, 50));
    // Two milliseconds per missing pixel keep the pace equal after an interrupted close: from
    // width 0 it takes 430 ms, from 100 it takes 230 ms. OutBack overshoots its target, so the
    // width can exceed 215, and qMax then prevents a negative duration.
    mOpenAnimation->setDuration(qMax(0, 215 - ui_->bg->width()) * 2);
    mOpenAnimation->setEasingCurve(QEasingCurve::OutBack);
    mOpenAnimation->setStartValue(ui_->bg->size());
    mOpenAnimation->start();
}

void CWWidgetTeamHint::open_step2()
{
    ui_->closeBtn->show();
    ui_->status->show();
}

// Unlike QWidget::close(), whose name it shares, this returns nothing and leaves the panel visible
// until the animation has ended.
void CWWidgetTeamHint::close()
{
    // Likewise an opening still running would show the buttons after this close.
    mOpenAnimation->stop();
    ui_->closeBtn->hide();
    ui_->backBtn->hide();
    ui_->status->hide();
    close_step2();
}

void CWWidgetTeamHint::close_step2()
{
    mCloseAnimation->stop();
    mCloseAnimation->setEndValue(QSize(0, 50));
    // The same pace as when opening: 215 pixels take 430 ms, and a half-open panel closes sooner.
    mCloseAnimation->setDuration(ui_->bg->width() * 2);
    mCloseAnimation->setEasingCurve(QEasingCurve::Linear);
    mCloseAnimation->setStartValue(ui_->bg->size());
    mCloseAnimation->start();
}

// Reached only when the closing runs to its end, since stopping it midway does not emit
// finished().
void CWWidgetTeamHint::close_step3()
{
    ui_->bg->hide();
    hide();
}

// Passes on the stored status so that receivers can tell which activity is being left; the panel
// does not close itself here.
void CWWidgetTeamHint::onCloseBtnClicked()
{
    UISignals::instance()->quitTeamMake(mSrcStatus);
}

void CWWidgetTeamHint::onBackBtnClicked()
{
    ui_->backBtn->hide();
    UISignals::instance()->backToTeamMake();
}
