#pragma once
// Asks for the password of a locked room and hands it to the room list through the UI hub. It
// sends nothing itself and never learns whether the password was right.
#include <QWidget>
#include <boost/shared_ptr.hpp>

class QLabel;
class QLineEdit;
class CWGeneralButton;
class CWSimpleButton;

namespace Ui {
struct WidgetJoinRoom
{
    QWidget* Widgets = nullptr;
    QLineEdit* password = nullptr;
    QLabel* pwtitle = nullptr;
    CWGeneralButton* exitButton = nullptr;
    CWGeneralButton* joinButton = nullptr;
    CWSimpleButton* closeButton = nullptr;
    QWidget* bg = nullptr;
    void setupUi(QWidget* form);
};
} // namespace Ui

// GUI thread.
class WidgetJoinRoom : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetJoinRoom(QWidget* parent = nullptr);

    // Each showing starts empty, with join disabled.
    void showDialog();
    const Ui::WidgetJoinRoom& form() const { return *ui_; }

signals:
    void closeClicked();

private slots:
    void clickCancel();
    void clickJoin();
    void passwordChanged(const QString& text);

private:
    boost::shared_ptr<Ui::WidgetJoinRoom> ui_;
};
