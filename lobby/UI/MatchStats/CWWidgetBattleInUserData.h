#pragma once
// A player's battle statistics as a layer of the lobby: mode 1 the player's own match records,
// 2 another player's. Each record opens exactly one of the two layers.
#include <boost/shared_ptr.hpp>

#include "Controllers/ViewLayer.h"

class CWSimpleButton;
class CWWidgetBattleStatPage;

// GUI thread.
class CWWidgetBattleInUserData : public ViewLayer
{
    Q_OBJECT
public:
    explicit CWWidgetBattleInUserData(QWidget* parent = nullptr);
    ~CWWidgetBattleInUserData() override;

    // Set once, right after construction; later calls change nothing.
    void setMode(int mode);
    int mode() const { return mode_; }
    // Made on first use: most sessions open no match record.
    CWWidgetBattleStatPage* statPage() const;
    CWSimpleButton* closeButton() const { return closeBtn_; }

signals:
    void showStatInUserInfoSignal(bool show);

public slots:
    // record: a Data::MatchStatStructure.
    void onShowMatchStatistics(boost::shared_ptr<void> record);
    void onCloseBtn();

private:
    int mode_ = 0;
    QWidget* pageHolder_;
    mutable CWWidgetBattleStatPage* statPage_ = nullptr;
    CWSimpleButton* closeBtn_;
};
