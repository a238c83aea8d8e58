#pragma once
// One game mode's recent matches on the match-record page: the match ids come from the player's
// user-data record, their details are asked one at a time (at most ten) from the match-record
// service, and a card is added for the player's own entry of each answer.
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <string>

class QListWidget;
class QListWidgetItem;

namespace Data {
struct MatchPlayerStat;
}

// GUI thread.
class CWMatchRecordTab : public QWidget
{
    Q_OBJECT
public:
    static const int kMaxMatches = 10;

    explicit CWMatchRecordTab(QWidget* parent = nullptr);
    ~CWMatchRecordTab() override;

    // record: a Data::NewUserDataStructure (shared).
    void setUserData(boost::shared_ptr<void> record);
    void clearRecords();
    // Starts at the first match id unless already loaded.
    void loadRecords();
    // 2 classic, 5 Duskhollow; set by the owner right after construction.
    int32_t modeKey = 0;

    bool loaded() const { return loaded_; }
    int32_t nextIndex() const { return nextIndex_; }
    QListWidget* recordList() const { return recordList_; }

public slots:
    void onGetMatchRecordNotification(boost::shared_ptr<void> record);
    void onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void onItemClicked(QListWidgetItem* item);

private:
    void requestNextMatch();
    void addRecordCard(const Data::MatchPlayerStat& entry, const boost::shared_ptr<void>& record);
    // The match ids of this tab's mode, or null when there are none to consult.
    const std::vector<std::string>* matchIds() const;

    QWidget* container_ = nullptr;
    QListWidget* recordList_ = nullptr;
    bool loaded_ = false;
    boost::shared_ptr<void> userData_;
    int32_t nextIndex_ = -1;
    std::string nickname_;
    // Scoped: only this tab's own connection ends with it.
    boost::signals2::scoped_connection matchRecord_;
};
