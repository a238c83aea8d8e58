#pragma once
// A compact bar with the player's account icon, level, nickname, experience bar and the gold and
// reputation boxes.
#include <QWidget>

class QLabel;
class QProgressBar;

// GUI thread.
class CWWidgetProfileBar2 : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetProfileBar2(QWidget* parent = nullptr);
    ~CWWidgetProfileBar2() override;

    // Experience that is not a whole decimal number shows as 0.
    void setProfile(QString level, QString nickname, QString experience);
    // colour false: the icon in grey.
    void setAvatar(bool colour, QString iconId);

    QLabel* levelLabel() const { return levelLabel_; }
    QLabel* nicknameLabel() const { return nicknameLabel_; }
    QLabel* avatarLabel() const { return avatarLabel_; }
    QProgressBar* expProgressBar() const { return expProgressBar_; }

private:
    QLabel* avatarLabel_;
    QLabel* levelLabel_;
    QLabel* nicknameLabel_;
    QProgressBar* expProgressBar_;
};
