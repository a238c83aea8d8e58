#pragma once
// Tab 6 of the player-data page: the shown player's recent matches under two mode tabs (classic,
// Duskhollow). Players below the configured level see a novice hint, and only a tab they pick
// themselves loads.
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <vector>

class CWMatchRecordTab;
class QImageTabWidget;
class QLabel;

// GUI thread.
class CWWidgetMatchRecord : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* container;
        QImageTabWidget* tabWidget;
        CWMatchRecordTab* tabRanked;
        CWMatchRecordTab* tabDuskhollow;
        QLabel* lblRightBg;
        QLabel* lblHint;
    };

    explicit CWWidgetMatchRecord(QWidget* parent = nullptr);
    ~CWWidgetMatchRecord() override;

    // Set by the player-data page before it opens the tab.
    int playerLevel = 0;

    void resetTabs();
    // record: a Data::NewUserDataStructure, handed to both tabs.
    void setUserData(boost::shared_ptr<void> record);
    // Loads the current tab when the player's level reaches the configured minimum.
    void requestCurrentTab();

    const Form& form() const { return *ui_; }
    const std::vector<CWMatchRecordTab*>& tabs() const { return tabs_; }

signals:
    void showMatchStatistics(void* record);

public slots:
    void onShowMatchStatistics(void* record);
    void onCurrentTabChanged(int index);

private:
    void setupForm();
    bool levelReached() const;

    Form* ui_ = nullptr;
    std::vector<CWMatchRecordTab*> tabs_;
};
