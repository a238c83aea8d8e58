#pragma once
// A player card with a drop shadow: its texts are properties a holder writes. No screen creates
// one yet.
#include <QWidget>

class QLabel;

// GUI thread.
class CWProfilePopup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString nickname READ nickname WRITE setNickname)
    Q_PROPERTY(QString signature READ signature WRITE setSignature)
    Q_PROPERTY(QString winStatus READ winStatus WRITE setWinStatus)
    Q_PROPERTY(QString gameStatus READ gameStatus WRITE setGameStatus)
    Q_PROPERTY(QString currentHero READ currentHero WRITE setCurrentHero)
    Q_PROPERTY(QString playingTime READ playingTime WRITE setPlayingTime)
    Q_PROPERTY(QString level READ level WRITE setLevel)
public:
    explicit CWProfilePopup(QWidget* parent = nullptr);

    QString nickname() const;
    void setNickname(const QString& text);
    QString signature() const;
    void setSignature(const QString& text);
    QString winStatus() const;
    void setWinStatus(const QString& text);
    QString gameStatus() const;
    void setGameStatus(const QString& text);
    QString currentHero() const;
    void setCurrentHero(const QString& text);
    QString playingTime() const;
    void setPlayingTime(const QString& text);
    QString level() const;
    void setLevel(const QString& text);

private:
    QLabel* lblLevel_;
    QLabel* lblNickname_;
    QLabel* lblSignature_;
    QLabel* lblWinStat_;
    QLabel* lblGameStatus_;
    QLabel* lblHero_;
    QLabel* lblTime_;
};

// The smaller card: level box, two text lines, avatar frame.
class CWProfilePopup2 : public QWidget
{
    Q_OBJECT
public:
    explicit CWProfilePopup2(QWidget* parent = nullptr);
};
