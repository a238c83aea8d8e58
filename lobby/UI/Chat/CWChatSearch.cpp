/*
 * Joins a line edit and a button so that a click and the Enter key end in the same slot and send
 * the same signal. Each edit of the text is passed on separately, which lets the owner react while
 * the player is still typing.
 */
#include "UI/Chat/CWChatSearch.h"

#include "UI/Toolkit/QPushButtonWithSound.h"

#include <QCoreApplication>
#include <QLineEdit>

CWChatSearch::CWChatSearch(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetChatSearch");
    resize(377, 54);
    setWindowTitle("Form");
    setStyleSheet(QString());
    pushButton_ = new QPushButtonWithSound(this);
    pushButton_->setObjectName("pushButton");
    pushButton_->setGeometry(320, 0, 35, 27);
    pushButton_->setCursor(Qt::PointingHandCursor);
    pushButton_->setStyleSheet("border-image: url(:/newLauncher/chat/zoom.png);");
    pushButton_->setText(QString());
    lineEdit_ = new QLineEdit(this);
    lineEdit_->setObjectName("lineEdit");
    lineEdit_->setGeometry(0, 0, 321, 28);
    lineEdit_->setFrame(false);
    lineEdit_->setStyleSheet("background: transparent;\ncolor: #b6adb1;\nfont: 12px \"微软雅黑\";\n"
                             "padding-left: 20px;");
    lineEdit_->setText(QString());
    lineEdit_->setPlaceholderText(
        QCoreApplication::translate("WidgetChatSearch", "search: friends, clans and players"));
    // The edit covers x 0 to 320 and the button starts at 320, so they share one pixel column. The
    // button was created first and would lie underneath without this.
    pushButton_->raise();
    connect(pushButton_, SIGNAL(clicked()), this, SLOT(sendSearchTextSignal()));
    connect(lineEdit_, SIGNAL(returnPressed()), this, SLOT(sendSearchTextSignal()));
    connect(lineEdit_, SIGNAL(textChanged(const QString&)), this, SLOT(onSearchTextChanged(const QString&)));
}

QString CWChatSearch::placeholder() const
{
    return lineEdit_->placeholderText();
}

void CWChatSearch::setPlaceholder(const QString& text)
{
    lineEdit_->setPlaceholderText(text);
}

void CWChatSearch::focusEdit()
{
    // With this reason Qt doesn't select the existing text, as it would on tabbing in.
    lineEdit_->setFocus(Qt::OtherFocusReason);
}

void CWChatSearch::sendSearchTextSignal()
{
    // Sent as typed, untrimmed and possibly empty; the receiver has to cope with that.
    emit searchText(lineEdit_->text());
}

void CWChatSearch::onSearchTextChanged(const QString& text)
{
    emit searchTextChanged(text);
}
