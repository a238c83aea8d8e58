/*
 * A caption beside a push button that acts as a two-state switch. The state lives in on_, not in
 * the button, and applyLook carries it over to the image names in the button's style sheet. A
 * click flips the state and emits clicked(), while setOn sets it silently, so code that loads a
 * setting does not trigger its own handler.
 */
#include "UI/Toolkit/CWOnOffButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Builds one style rule. Both place holders are filled by a single arg call, so neither text is
// searched for the other's marker.
QString switchRule(const char* selector, const char* image)
{
    return QString("%1\n{\n\tbackground-image: url(:/newLauncher/GameSetting/%2);\n\tbackground-color: transparent;\n"
                   "\tbackground-repeat: no-repeat;\n\tborder: none;\n}\n")
        .arg(selector, image);
}

} // namespace

CWOnOffButton::CWOnOffButton(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWOnOffButton");
    resize(646, 47);
    setWindowTitle(QCoreApplication::translate("CWOnOffButton", "CWOnOffButton"));

    ui_.bg_ = new QWidget(this);
    ui_.bg_->setObjectName("bg_");
    ui_.bg_->setGeometry(-1, 0, 249, 40);
    ui_.bg_->setStyleSheet("#bg_\n{\n\t\n}");

    ui_.label = new QLabel(ui_.bg_);
    ui_.label->setObjectName("label");
    ui_.label->setGeometry(0, 0, 64, 24);
    QFont font(QString::fromUtf8("微软雅黑"));
    font.setBold(false);
    font.setItalic(false);
    ui_.label->setFont(font);
    ui_.label->setStyleSheet(QString::fromUtf8("#label\n{\n\tcolor:#9196a3\t;\n\tfont: 14px \"微软雅黑\";\n}"));
    ui_.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.label->setText(QCoreApplication::translate("CWOnOffButton", "快速施法"));

    ui_.btn = new QPushButton(ui_.bg_);
    ui_.btn->setObjectName("btn");
    ui_.btn->setGeometry(70, 2, 140, 23);
    ui_.btn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui_.btn->setCursor(Qt::PointingHandCursor);
    ui_.btn->setLayoutDirection(Qt::LeftToRight);
    // The sheet starts with the "off_" images, matching the initial on_ of false. It has to be in
    // place before applyLook, which edits the existing sheet and does not build one.
    ui_.btn->setStyleSheet(switchRule("#btn", "off_idle.png") + switchRule("#btn:hover", "off_over.png")
                           + switchRule("#btn:press", "off_over.png"));

    applyLook();
    connect(ui_.btn, &QPushButton::clicked, this, &CWOnOffButton::onBtnClicked);
}

CWOnOffButton::~CWOnOffButton() = default;

void CWOnOffButton::setOn(bool on)
{
    on_ = on;
    applyLook();
}

void CWOnOffButton::setLabelText(const QString& text)
{
    ui_.label->setText(text);
}

void CWOnOffButton::onBtnClicked()
{
    // The state and look change before the signal, so a slot that calls isOn() reads the new
    // value.
    on_ = !on_;
    applyLook();
    emit clicked();
}

// Swaps the prefix throughout the sheet, so "off_idle.png" becomes "on_idle.png" and the hover
// image follows. Calling it twice for one state changes nothing more. Since this is a plain text
// replacement, no other part of the sheet may contain "on_" or "off_".
void CWOnOffButton::applyLook()
{
    QString sheet = ui_.btn->styleSheet();
    if (on_)
        sheet.replace("off_", "on_", Qt::CaseSensitive);
    else
        sheet.replace("on_", "off_", Qt::CaseSensitive);
    ui_.btn->setStyleSheet(sheet);
}
