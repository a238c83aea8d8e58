/*
 * Builds a message box from children at fixed positions: a dimming layer over the full area and,
 * in front of it, a picture-backed box with text and buttons. The constructor creates the widgets,
 * connects OK to accept and both Cancel and the close button to reject, then applies type and
 * button mode, so the answer comes back as QDialog's usual result. The setters later change the
 * same widgets in place. The current button mode also decides what Escape does.
 */
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"

#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>

CWDialogGeneral::CWDialogGeneral(QWidget* parent, QString message, int buttonMode, int dialogType)
    : QDialog(parent)
    , ui_(new Form())
{
    setupForm();
    ui_->title->setText(QString());
    ui_->info->setPlainText(message);
    setWindowFlags(Qt::FramelessWindowHint);
    // These are parent coordinates, because the flags above carry no window type. On a 1400 x 800
    // parent the 1280 x 730 dialog lands at (60, 35); a smaller parent gives negative offsets,
    // which centre it just the same. This needs the size that setupForm has set.
    if (parent)
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    connect(ui_->buttonOK, SIGNAL(clicked()), this, SLOT(accept()));
    connect(ui_->buttonCancel, SIGNAL(clicked()), this, SLOT(reject()));
    connect(ui_->closeBtn, SIGNAL(clicked()), this, SLOT(reject()));
    ui_->buttonOK->setupButton(":/newLauncher/buttons/ok.png", QString(), false);
    ui_->buttonCancel->setupButton(":/newLauncher/report/cancel.png", QString(), true);
    ui_->closeBtn->applyPreset(0, 1);
    // Taken before setButtonMode can move OK onto Cancel's place; the default mode needs it to put
    // OK back.
    okButtonRect_ = ui_->buttonOK->geometry();
    setDialogType(dialogType);
    setButtonMode(buttonMode);
}

CWDialogGeneral::~CWDialogGeneral() = default;

// Has to run before anything else uses ui_, whose pointers are null until then. Each widget gets a
// Qt parent that deletes it, so Form only borrows them.
void CWDialogGeneral::setupForm()
{
    setObjectName("DialogGeneral");
    setWindowTitle("Form");
    resize(1280, 730);
    Form& f = *ui_;
    f.parent = new QWidget(this);
    f.parent->setObjectName("parent");
    f.parent->setGeometry(416, 250, 447, 254);

    f.title = new QLabel(f.parent);
    f.title->setObjectName("title");
    f.title->setGeometry(0, 40, 251, 31);
    f.title->setStyleSheet("font: 16px \"Microsoft YaHei\"; color: #b9916b;");
    f.title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.title->setWordWrap(true);
    f.title->setIndent(0);

    f.buttonCancel = new CWGeneralButton(f.parent);
    f.buttonCancel->setObjectName("ButtonCancel");
    f.buttonCancel->setGeometry(330, 200, 102, 35);

    f.buttonOK = new CWGeneralButton(f.parent);
    f.buttonOK->setObjectName("ButtonOK");
    f.buttonOK->setGeometry(220, 200, 102, 35);

    f.backWindow = new QLabel(f.parent);
    f.backWindow->setObjectName("backWindow");
    f.backWindow->setGeometry(0, 0, 447, 254);
    f.backWindow->setStyleSheet("border-image: url(:/newLauncher/Dialog/prompt_.png);\nbackground: transparent;\n"
                                "background-repeat: no-repeat;\nborder: none;");
    f.backWindow->setIndent(0);
    f.backWindow->setTextInteractionFlags(Qt::NoTextInteraction);

    f.closeBtn = new CWSimpleButton(f.parent);
    f.closeBtn->setObjectName("closeBtn");
    f.closeBtn->setGeometry(410, 10, 24, 24);
    f.closeBtn->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");

    f.info = new QTextEdit(f.parent);
    f.info->setObjectName("info");
    f.info->setGeometry(30, 60, 391, 121);
    f.info->setFocusPolicy(Qt::NoFocus);
    f.info->setFrameShape(QFrame::NoFrame);
    f.info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.info->setReadOnly(true);
    f.info->setTextInteractionFlags(Qt::NoTextInteraction);
    f.info->setStyleSheet(
        "QTextEdit { background: transparent; border: none; font: 16px \"Microsoft YaHei\"; color: #b9916b; }\n"
        "QScrollBar:vertical { width: 8px; background: transparent; }\n"
        "QScrollBar::handle:vertical { background: rgba(113, 101, 108, 92); }\n"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }");

    // Created after the box and therefore above it at first; without the final raise of the box it
    // would cover the text and take the clicks.
    f.background = new QWidget(this);
    f.background->setObjectName("background");
    f.background->setGeometry(0, 0, 1280, 730);
    f.background->setStyleSheet("background-color: rgba(0, 0, 0, 180);");

    // Inside the box, bottom to top: title, picture, close, Cancel, OK, text; the box over the dimming.
    f.backWindow->raise();
    f.closeBtn->raise();
    f.buttonCancel->raise();
    f.buttonOK->raise();
    f.info->raise();
    f.parent->raise();
    QMetaObject::connectSlotsByName(this);
}

void CWDialogGeneral::setMessage(QString text)
{
    ui_->info->setPlainText(text);
}

void CWDialogGeneral::setRichMessage(const QString& html)
{
    ui_->info->setHtml(html);
}

// Swaps just the picture's file name inside the style sheet, so the other rules stay as setupForm
// wrote them. Type 1 turns prompt_.png into error_.png; asking for the same type again finds
// nothing to replace.
void CWDialogGeneral::setDialogType(int type)
{
    dialogType_ = type;
    QString style = ui_->backWindow->styleSheet();
    if (type == 1)
        style.replace("prompt_.png", "error_.png");
    else
        style.replace("error_.png", "prompt_.png");
    ui_->backWindow->setStyleSheet(style);
}

void CWDialogGeneral::setButtonMode(int mode)
{
    // Repeating the current mode does nothing, so a button shown or hidden by other means is not
    // corrected by it.
    if (mode == buttonMode_)
        return;
    buttonMode_ = mode;
    switch (mode) {
    case 1:
        ui_->buttonOK->hide();
        ui_->buttonCancel->show();
        ui_->closeBtn->show();
        break;
    case 2:
        // No mode moves Cancel, so its position is a fixed target. With setupForm's geometry OK
        // goes from (220, 200) to (330, 200).
        ui_->buttonOK->move(ui_->buttonCancel->pos());
        ui_->buttonOK->show();
        ui_->buttonCancel->hide();
        ui_->closeBtn->hide();
        break;
    case 3:
        ui_->buttonOK->hide();
        ui_->buttonCancel->hide();
        ui_->closeBtn->hide();
        break;
    // Mode 0 and any number not listed above. Coming from mode 2, OK still sits on Cancel's place,
    // so it is moved back before both are shown.
    default:
        ui_->buttonOK->move(okButtonRect_.topLeft());
        ui_->buttonOK->show();
        ui_->buttonCancel->show();
        ui_->closeBtn->show();
        break;
    }
}

// Escape gives the answer of the buttons on display: accept when OK is the only one, reject when
// Cancel is there. With no buttons the event is ignored and never reaches QDialog's handler, which
// would reject and close the box. Other keys keep QDialog's behaviour.
void CWDialogGeneral::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (buttonMode_ == 2)
        accept();
    else if (buttonMode_ == 3)
        event->ignore();
    else
        reject();
}
