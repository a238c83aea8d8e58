#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The recommended players' group header: a refresh button that rests 30 seconds after a click.
// GUI thread.
class CWWidgetRecomTreeHeader : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetRecomTreeHeader(QWidget* parent = nullptr);

    QPushButton* refreshButton() const { return btnRefresh_; }
    QTimer* timer() const { return timer_; }

signals:
    void refreshCompanionList();

public slots:
    void onRefreshBtnClicked();
    void onTimeout();

private:
    QPushButton* btnRefresh_;
    QLabel* labelHeader_;
    QTimer* timer_;
};
