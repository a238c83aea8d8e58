/*
 * Fills a list of match cards through a chain of single requests. loadRecords sets nextIndex_ to 0
 * and asks for the first match; each accepted answer adds a card, advances the index and asks for
 * the next. nextIndex_ is thus both the position in the id list and the mark of which answer is
 * awaited, with -1 meaning none. setUserData has to come before loadRecords, and clearRecords
 * before loading again.
 */
#include "UI/Profile/CWMatchRecordTab.h"

#include "Data/MatchStatStructure.h"
#include "Data/NewUserDataStructure.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcMatchRecord.h"
#include "UI/Profile/CWWidgetMatchRecordCard.h"
#include "UiMsg.h"
#include "Utils/DecimalText.h"

#include <QListWidget>

CWMatchRecordTab::CWMatchRecordTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWMatchRecordTab");
    resize(1180, 506);
    container_ = new QWidget(this);
    container_->setObjectName("container");
    container_->setGeometry(0, 0, 1180, 506);
    recordList_ = new QListWidget(container_);
    recordList_->setObjectName("recordList");
    recordList_->setGeometry(0, 0, 1180, 485);
    recordList_->setFrameShape(QFrame::NoFrame);
    recordList_->setStyleSheet("QListWidget{background: transparent; outline: none; border: none;}");

    connect(recordList_, SIGNAL(currentItemChanged(QListWidgetItem*, QListWidgetItem*)), this,
            SLOT(onCurrentItemChanged(QListWidgetItem*, QListWidgetItem*)));
    connect(recordList_, SIGNAL(itemClicked(QListWidgetItem*)), this, SLOT(onItemClicked(QListWidgetItem*)));
    // The notification is shared, so answers meant for others arrive here too and are filtered in
    // the handler. The lambda captures this, which is valid because the scoped connection ends
    // with the tab.
    matchRecord_ = UiMsg::MatchRecord_Return_Notify.connect(
        [this](boost::shared_ptr<void> record) { onGetMatchRecordNotification(record); });
}

CWMatchRecordTab::~CWMatchRecordTab() = default;

// Only stores the record and neither clears nor reloads the list. The type is not checked, and
// later casts rely on it.
void CWMatchRecordTab::setUserData(boost::shared_ptr<void> record)
{
    userData_ = record;
}

void CWMatchRecordTab::clearRecords()
{
    loaded_ = false;
    nickname_.clear();
    // With -1, answers still on their way are ignored.
    nextIndex_ = -1;
    recordList_->clear();
}

void CWMatchRecordTab::loadRecords()
{
    if (loaded_)
        return;
    nickname_.clear();
    nextIndex_ = -1;
    recordList_->clear();
    if (userData_)
        nickname_ = boost::static_pointer_cast<Data::NewUserDataStructure>(userData_)->nickname;
    // Must precede the request, which returns at once on a negative index.
    nextIndex_ = 0;
    requestNextMatch();
    loaded_ = true;
}

// The pointer leads into the record held by userData_, so it must not be kept beyond a change of
// that record.
const std::vector<std::string>* CWMatchRecordTab::matchIds() const
{
    if (!userData_)
        return nullptr;
    const Data::NewUserDataStructure& data = *boost::static_pointer_cast<Data::NewUserDataStructure>(userData_);
    const auto mode = data.gameModes.find(modeKey);
    return mode == data.gameModes.end() ? nullptr : &mode->second.matchIds;
}

void CWMatchRecordTab::requestNextMatch()
{
    const std::vector<std::string>* ids = matchIds();
    if (!ids || nextIndex_ < 0)
        return;
    // Ends the chain at the shorter limit: 4 ids stop it at index 4, 25 ids at index 10.
    if (nextIndex_ >= int32_t(ids->size()) || nextIndex_ >= kMaxMatches)
        return;
    const boost::shared_ptr<UISvcMatchRecord> service = findUISvc<UISvcMatchRecord>(SvcMatchRecord);
    if (service)
        service->requestMatchRecord(asciiToInt((*ids)[nextIndex_]), nickname_);
}

void CWMatchRecordTab::onGetMatchRecordNotification(boost::shared_ptr<void> record)
{
    if (!record)
        return;
    const Data::MatchStatStructure& match = *boost::static_pointer_cast<Data::MatchStatStructure>(record);
    if (match.matchClass != modeKey)
        return;
    const std::vector<std::string>* ids = matchIds();
    if (!ids || nextIndex_ < 0 || nextIndex_ >= int32_t(ids->size()))
        return;
    // Past the tenth nothing was asked: a late or foreign answer must not add an eleventh card.
    if (nextIndex_ >= kMaxMatches)
        return;
    // Accepts only the match now awaited. A repeated answer fails here, as the index has already
    // moved on.
    if (match.matchId != (*ids)[nextIndex_])
        return;
    for (const Data::MatchPlayerStat& entry : match.players) {
        if (entry.nickname != nickname_)
            continue;
        // The entry lies inside the record, so the card is given the shared record along with the
        // pointer.
        addRecordCard(entry, record);
        ++nextIndex_;
        requestNextMatch();
        return;
    }
}

void CWMatchRecordTab::addRecordCard(const Data::MatchPlayerStat& entry, const boost::shared_ptr<void>& record)
{
    CWWidgetMatchRecordCard* card = new CWWidgetMatchRecordCard(container_);
    card->setMatchData(record);
    card->setData(&entry);
    QListWidgetItem* item = new QListWidgetItem();
    item->setSizeHint(QSize(1166, 85));
    recordList_->addItem(item);
    // The item must already be in the list to carry a widget. The list then owns the card and
    // deletes it on clear().
    recordList_->setItemWidget(item, card);
    card->show();
}

// Either item may be null, for instance previous on the first selection.
void CWMatchRecordTab::onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous)
{
    if (CWWidgetMatchRecordCard* card =
            current ? qobject_cast<CWWidgetMatchRecordCard*>(recordList_->itemWidget(current)) : nullptr)
        card->setSelected(true);
    if (CWWidgetMatchRecordCard* card =
            previous ? qobject_cast<CWWidgetMatchRecordCard*>(recordList_->itemWidget(previous)) : nullptr)
        card->setSelected(false);
}

void CWMatchRecordTab::onItemClicked(QListWidgetItem*)
{
}
