#pragma once
#include <QWidget>

class QPushButton;

// The block group's header: its add button opens the nickname pop-up. GUI thread.
class CWBlockListHeader : public QWidget
{
    Q_OBJECT
public:
    explicit CWBlockListHeader(QWidget* parent = nullptr);
    QPushButton* addButton() const { return btnAdd_; }

signals:
    void notifyClickButton();

public slots:
    void onButtonClicked();

private:
    QPushButton* btnAdd_;
};
