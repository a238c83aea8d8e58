/*
 * Builds the modal nickname prompt: a grey mask over the form and a panel with the input, ok and
 * quit. Typing switches ok on and off, and both ok and the Enter key go through clickOk, which
 * accepts a non-empty input. Quit closes the dialog, so exec() reports a rejection; the caller
 * reads nickname() after an accepted one.
 */
#include "UI/Chat/CWAddBlockPopup.h"

#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QLabel>
#include <QLineEdit>

CWAddBlockPopup::CWAddBlockPopup(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CWAddBlockPopup");
    resize(1280, 760);
    setWindowTitle("CWAddBlockPopup");
    QWidget* mask = new QWidget(this);
    mask->setObjectName("maskContainer");
    mask->setGeometry(0, 0, 1280, 760);
    // The id selector keeps the colour on the mask; a bare rule would be inherited by the panel
    // and the controls inside it. The panel's style does the same.
    mask->setStyleSheet("#maskContainer {background-color: rgba(80, 80, 80, 80);}");
    QWidget* container = new QWidget(mask);
    container->setObjectName("container");
    container->setGeometry(416, 272, 447, 238);
    container->setStyleSheet("#container {border-image: url(:/newLauncher/chat/add_blacklist_bg.png);}");
    lineEdit_ = new QLineEdit(container);
    lineEdit_->setObjectName("lineEdit");
    lineEdit_->setGeometry(157, 95, 247, 27);
    QFont font("Microsoft YaHei");
    font.setWeight(50);
    lineEdit_->setFont(font);
    lineEdit_->setMaxLength(8);
    lineEdit_->setFrame(false);
    lineEdit_->setStyleSheet("background-color: rgba(5, 0, 3, 140);\nbackground-repeat: no-repeat;\nborder: none;\n"
                             "color: #b9916b;\nfont: 14px \"Microsoft YaHei\";\npadding-left: 8px;");
    QLabel* info = new QLabel(container);
    info->setObjectName("info");
    info->setGeometry(43, 97, 101, 21);
    info->setStyleSheet(QString::fromUtf8("color: #b9916b;\nfont: 14px \"微软雅黑\";"));
    info->setText(QString::fromUtf8("请输入玩家昵称"));
    quit_ = new CWSimpleButton(container);
    quit_->setObjectName("quit");
    quit_->setGeometry(406, 12, 24, 24);
    quit_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    quit_->setCursor(Qt::PointingHandCursor);
    quit_->setContextMenuPolicy(Qt::NoContextMenu);
    quit_->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    ok_ = new CWGeneralButton(container);
    ok_->setObjectName("ok");
    ok_->setGeometry(293, 178, 102, 35);

    // Replaces the dialog's window type as well, so with a parent the pop-up becomes a child
    // widget drawn inside it. That is why the move below uses coordinates relative to the parent.
    setWindowFlags(Qt::FramelessWindowHint);
    hide();
    // Centres the pop-up: a parent of 1600 by 900 puts it at (160, 70), one of 1280 by 760 at (0,
    // 0).
    if (parent)
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    quit_->applyPreset(0, 1);
    quit_->setScales(0.8, 1.0, 0.95, 0.8);
    quit_->setAlphas(0.5, 1.0, 1.0, 0.2);
    ok_->setupButton(":/newLauncher/buttons/ok.png", ":/newLauncher/buttons/ok_disable.png", false);
    connect(quit_, SIGNAL(clicked()), this, SLOT(close()));
    connect(ok_, SIGNAL(clicked()), this, SLOT(clickOk()));
    connect(lineEdit_, SIGNAL(textChanged(const QString&)), this, SLOT(onTextInputChange(const QString&)));
    connect(lineEdit_, SIGNAL(returnPressed()), this, SLOT(clickOk()));
    // The input starts empty and textChanged has not fired yet, so the initial state is set by
    // hand.
    ok_->setEnabled(false);
    ok_->setHoverSoundKey("button_over");
    ok_->setClickSoundKey("button_click");
}

QString CWAddBlockPopup::nickname() const
{
    return lineEdit_->text();
}

void CWAddBlockPopup::clickOk()
{
    // Enter in the input arrives here even while ok is disabled, so the empty case is checked
    // again.
    if (!lineEdit_->text().toUtf8().isEmpty())
        accept();
}

void CWAddBlockPopup::onTextInputChange(const QString& text)
{
    ok_->setEnabled(!text.isEmpty());
}
