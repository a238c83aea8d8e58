/*
 * Builds a small password form and passes what was typed to the UI hub. Typing drives the join
 * button through passwordChanged, so an empty password cannot be submitted with it. Joining and
 * cancelling both end in closeClicked; the form does not hide itself, so its owner has to react to
 * that signal. One widget can be shown repeatedly, with showDialog resetting it each time.
 */
#include "UI/TMM/WidgetJoinRoom.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

void Ui::WidgetJoinRoom::setupUi(QWidget* form)
{
    form->setObjectName("WidgetJoinRoom");
    form->resize(447, 238);
    form->setWindowTitle(QString());
    bg = new QWidget(form);
    bg->setObjectName("bg");
    bg->setGeometry(0, 0, 447, 238);
    bg->setStyleSheet("\tborder-image: url(:/newLauncher/gameroom/bg02.png);\n\tbackground-color: transparent;\n"
                      "\tbackground-repeat: no-repeat;");
    Widgets = new QWidget(form);
    Widgets->setObjectName("Widgets");
    Widgets->setGeometry(0, 0, 447, 238);
    pwtitle = new QLabel(Widgets);
    pwtitle->setObjectName("pwtitle");
    pwtitle->setGeometry(44, 97, 61, 20);
    pwtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pwtitle->setStyleSheet("background-color:transparent;\nborder-style:none;\nfont: 14px \"Microsoft YaHei\";\ncolor: #b9916b;");
    pwtitle->setText(QCoreApplication::translate("WidgetJoinRoom", "房间密码"));
    password = new QLineEdit(Widgets);
    password->setObjectName("password");
    password->setGeometry(114, 95, 311, 26);
    password->setFrame(false);
    password->setEchoMode(QLineEdit::Password);
    // The limit counts UTF-16 units, not bytes: ten Chinese characters fit and become 30 bytes in
    // UTF-8.
    password->setMaxLength(10);
    password->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    password->setContextMenuPolicy(Qt::NoContextMenu);
    password->setAcceptDrops(false);
    password->setStyleSheet("\tbackground-color: rgba(5,0,3,140);\n\tbackground-repeat: no-repeat;\n\tborder: none;\n"
                            "\tcolor: #b9916b;\n\tfont: 14px \"Microsoft YaHei\";");
    joinButton = new CWGeneralButton(Widgets);
    joinButton->setObjectName("joinButton");
    joinButton->setGeometry(172, 178, 102, 35);
    exitButton = new CWGeneralButton(Widgets);
    exitButton->setObjectName("exitButton");
    exitButton->setGeometry(293, 178, 102, 35);
    closeButton = new CWSimpleButton(Widgets);
    closeButton->setObjectName("closeButton");
    closeButton->setGeometry(406, 10, 24, 24);
    closeButton->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    // The raise order puts the controls above the background; the other way round, the background
    // would cover them.
    bg->raise();
    Widgets->raise();
}

WidgetJoinRoom::WidgetJoinRoom(QWidget* parent)
    : QWidget(parent)
    , ui_(new Ui::WidgetJoinRoom)
{
    ui_->setupUi(this);
    connect(ui_->exitButton, SIGNAL(clicked()), this, SLOT(clickCancel()));
    connect(ui_->closeButton, SIGNAL(clicked()), this, SLOT(clickCancel()));
    connect(ui_->joinButton, SIGNAL(clicked()), this, SLOT(clickJoin()));
    connect(ui_->password, SIGNAL(textChanged(const QString&)), this, SLOT(passwordChanged(const QString&)));
    ui_->joinButton->setupButton(":/newLauncher/gameroom/join.png", ":/newLauncher/gameroom/join_disable.png", false);
    ui_->exitButton->setupButton(":/newLauncher/report/cancel.png", QString(), true);
    ui_->closeButton->applyPreset(0, 1);
    ui_->password->setFocus();
}

void WidgetJoinRoom::showDialog()
{
    // Disabled explicitly because clear() emits textChanged only when the text really changes; on
    // a field that is already empty passwordChanged would not run.
    ui_->joinButton->setEnabled(false);
    ui_->password->clear();
    // Focus set while the form is still hidden is remembered by Qt and takes effect once it is
    // shown.
    ui_->password->setFocus(Qt::OtherFocusReason);
    show();
}

void WidgetJoinRoom::passwordChanged(const QString& text)
{
    ui_->joinButton->setEnabled(!text.isEmpty());
}

void WidgetJoinRoom::clickJoin()
{
    // The close signal goes out before the password, so a directly connected owner has handled the
    // closing by the time the hub is called. The text is read after the signal: a handler of
    // closeClicked must not clear the field.
    emit closeClicked();
    UISignals::instance()->slPasswordEntered(ui_->password->text().toUtf8().toStdString());
}

void WidgetJoinRoom::clickCancel()
{
    // Cancelling wipes the typed text at once, while joining leaves it in the field until the next
    // showDialog.
    ui_->password->clear();
    emit closeClicked();
}
