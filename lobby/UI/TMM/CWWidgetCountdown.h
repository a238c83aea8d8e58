#pragma once
// The matchmaking count-down of the top bar (small) and its large dialog. The two numbers are
// shown as they come: the queue's expected time and the seconds waited so far.
#include <QWidget>

class QLabel;
class CWSimpleButton;

// GUI thread.
class CWWidgetCountdown : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCountdown(QWidget* parent = nullptr);

    void showCountdown(bool show);
    void setTime(unsigned int queueTime, unsigned int elapsed);
    CWSimpleButton* closeButton() const { return closeButton_; }
    QString timeText() const;

signals:
    void btnMaxClickedSig();

public slots:
    void onMinCountdownDialog();

private:
    QLabel* time_ = nullptr;
    CWSimpleButton* closeButton_ = nullptr;
    CWSimpleButton* maxButton_ = nullptr;
};

// The large count-down over the whole window: minimise and end buttons.
class CWWidgetCountdownDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetCountdownDialog(QWidget* parent = nullptr);

    void restoreDialog();
    void minimizeDialog();
    void setTime(unsigned int queueTime, unsigned int elapsed);
    QString timeText() const;
    // Set by the main pages once they have wired the dialog.
    bool wired = false;

signals:
    void endBtnClickedSig();
    void minBtnClickedSig();

public slots:
    void zoomInDialog();

private:
    QLabel* time_ = nullptr;
    CWSimpleButton* endButton_ = nullptr;
    CWSimpleButton* minButton_ = nullptr;
};

// "m:ss / m:ss": waited and expected.
QString formatCountdown(unsigned int queueTime, unsigned int elapsed);
