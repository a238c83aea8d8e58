/*
 * Keeps five player slots in step with the shared hero-pick state. setMode() starts a round: it
 * wipes the slots, shows as many as the side has players and fills in the own one from the chat
 * data; later calls then update slots as reports arrive. Some methods take a game-lobby index and
 * go through slotOfIndex(), others take a slot number directly, so the two must not be mixed up. A
 * hero recommended in a slot is passed on as recommendHeroSelected().
 */
#include "UI/HeroPick/CWWidgetHeroTeamPannel.h"

#include "Controllers/UISignals.h"
#include "Data/ChatStructure.h"
#include "Data/UserHeroProficiency.h"
#include "DataPool/LogicState.h"
#include "Services/LobbyQueries.h"
#include "UI/Toolkit/Forms/ChatUserFields.h"
#include "UI/HeroPick/CWWidgetHeroPlayerProfile.h"
#include "Products/HeroProfStructure.h"
#include "UI/Toolkit/UserIdentifierInfo.h"

#include <QLabel>
#include <QVBoxLayout>

#include <limits>

namespace {

const int kSlots = 5;

// Loads the shared pointer atomically. The returned copy keeps the state alive while a method uses
// it, even if the pool's pointer is replaced meanwhile, so a method should take one copy and test
// it for null.
boost::shared_ptr<Data::HeroPickingStructure> pickState()
{
    return boost::atomic_load(&DataPool::LogicState::heropickingState_);
}

} // namespace

CWWidgetHeroTeamPannel::CWWidgetHeroTeamPannel(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    for (int i = 0; i < kSlots; ++i) {
        CWWidgetHeroPlayerProfile* s = new CWWidgetHeroPlayerProfile(this);
        slots_.push_back(s);
        connect(s, SIGNAL(selectRecommandHero(std::string)), this, SLOT(on_SelectRecommandHero(std::string)));
        s->hide();
        ui_.layOut->addWidget(s);
    }
    // Hidden slots take no room in the layout, so a side of three stays packed at the top instead
    // of being spread over the column.
    ui_.verticalLayout->setAlignment(ui_.layOut, Qt::AlignTop);
    connect(UISignals::instance(), SIGNAL(showClickedHero(std::string)), this, SLOT(onTutorialSelectHero(std::string)));
}

CWWidgetHeroTeamPannel::~CWWidgetHeroTeamPannel() = default;

void CWWidgetHeroTeamPannel::buildForm()
{
    Form& f = ui_;
    setObjectName("WidgetHeroTeamPannel");
    resize(916, 671);
    setWindowTitle("Form");
    f.widget = new QWidget(this);
    f.widget->setObjectName("widget");
    f.widget->setGeometry(0, 49, 600, 401);
    f.verticalLayout = new QVBoxLayout(f.widget);
    f.verticalLayout->setObjectName("verticalLayout");
    f.verticalLayout->setSpacing(4);
    f.verticalLayout->setContentsMargins(0, 0, 0, 0);
    f.layOut = new QVBoxLayout();
    f.layOut->setObjectName("layOut");
    f.layOut->setSpacing(4);
    f.verticalLayout->addLayout(f.layOut);
    f.title = new QWidget(this);
    f.title->setObjectName("title");
    f.title->setGeometry(20, 0, 348, 45);
    f.title->setStyleSheet("#title\n{\nbackground-color:rgba(0, 0, 0, 152);\n}");
    f.lblTitle = new QLabel(f.title);
    f.lblTitle->setObjectName("lblTitle");
    f.lblTitle->setGeometry(0, 0, 280, 45);
    f.lblTitle->setStyleSheet("background-image:url(:/newLauncher/heroPicking/title_hero.png);");
}

// Null for a number outside 0..4, including the -1 of slotOfIndex(), so slot(slotOfIndex(i)) needs
// a single null test for both kinds of bad input.
CWWidgetHeroPlayerProfile* CWWidgetHeroTeamPannel::slot(int index) const
{
    return index >= 0 && index < kSlots ? slots_[index] : nullptr;
}

// Both sides map onto the same five slots: 3 gives 3, 7 gives 2, and 10 gives -1.
int CWWidgetHeroTeamPannel::slotOfIndex(int index)
{
    return index >= 0 && index < Data::HeroPickingStructure::SlotCount ? index % kSlots : -1;
}

int CWWidgetHeroTeamPannel::ownIndex() const
{
    const boost::shared_ptr<Data::HeroPickingStructure> state = pickState();
    return state ? state->ownSlotIndex() : -1;
}

// A usable mode shows one slot for each player of the side, or none without a pick state. Any
// other mode shows just the first slot, as the player's own.
void CWWidgetHeroTeamPannel::setMode(int mode)
{
    mode_ = mode;
    int own = 0;
    int count = 1;
    if (isUsableHeroState(mode)) {
        const boost::shared_ptr<Data::HeroPickingStructure> state = pickState();
        // An index outside 0..9 leaves the own slot at the first one.
        const int index = state ? state->ownSlotIndex() : 0;
        own = slotOfIndex(index) >= 0 ? slotOfIndex(index) : 0;
        // A side holds at most five players, whatever the state says.
        count = state ? std::min<int>(state->teamSize(), kSlots) : 0;
    }
    // All five are wiped, not just those shown next, so no identity from an earlier pick is left
    // in a slot that a smaller side leaves hidden.
    for (CWWidgetHeroPlayerProfile* s : slots_) {
        s->setIdentity(UserIdentifierInfo());
        s->hide();
    }
    for (int i = 0; i < count; ++i) {
        CWWidgetHeroPlayerProfile* s = slots_[i];
        if (i == own) {
            s->setStatus(CWWidgetHeroPlayerProfile::SelfSelecting);
            const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
            if (chat) {
                Data::UserBasicInfo user;
                // The user is copied into a local, and the identity stays blank if the chat data
                // does not know the own id.
                if (chat->copyUser(chat->getSelfId(), user)) {
                    UserIdentifierInfo info;
                    info.setNickname(user.name.c_str())
                        .setMedalLevel(chatuser::medalLevel(user))
                        .setZuIdentifier(chatuser::zuIdentifier(user))
                        .setPraiseCount(chatuser::praiseCount(user))
                        .setIconId(chatuser::iconId(user).c_str());
                    s->setIdentity(info);
                }
            }
        } else {
            s->setStatus(CWWidgetHeroPlayerProfile::OtherNotSelect);
            QLabel* avatar = s->form().avatarLabel;
            avatar->setStyleSheet(
                "background-image:url(:/newRes/lobby_ui/background_image/default_avatar_gray.png);");
            avatar->setPixmap(QPixmap());
        }
        s->show();
    }
    // Puts the own slot above its neighbours where they overlap. With a count of 0 nothing is
    // shown and the order is left alone.
    if (count > 0)
        slots_[own]->raise();
}

void CWWidgetHeroTeamPannel::setPlayerIdentity(int index, const UserIdentifierInfo& identity)
{
    CWWidgetHeroPlayerProfile* s = slot(slotOfIndex(index));
    if (!s)
        return;
    s->setStatus(CWWidgetHeroPlayerProfile::OtherSelecting);
    s->setIdentity(identity);
}

void CWWidgetHeroTeamPannel::setPlayerSelected(int index)
{
    CWWidgetHeroPlayerProfile* s = slot(slotOfIndex(index));
    if (!s)
        return;
    // Compares the full lobby index, not the slot: with an own index of 2, index 7 also lands in
    // slot 2 but is not the own player.
    s->setStatus(index == ownIndex() ? CWWidgetHeroPlayerProfile::SelfSelected
                                     : CWWidgetHeroPlayerProfile::OtherSelected);
}

void CWWidgetHeroTeamPannel::markAllSelected()
{
    // Without a pick state this is -1, which matches no slot, so all five are marked as other
    // players.
    const int own = slotOfIndex(ownIndex());
    for (int i = 0; i < kSlots; ++i)
        slots_[i]->setStatus(i == own ? CWWidgetHeroPlayerProfile::SelfSelected
                                      : CWWidgetHeroPlayerProfile::OtherSelected);
}

void CWWidgetHeroTeamPannel::setPlayerHero(int index, std::string heroKey)
{
    if (CWWidgetHeroPlayerProfile* s = slot(index))
        s->setHero(heroKey);
}

void CWWidgetHeroTeamPannel::showPlayerMessage(int index, std::string text)
{
    // The explicit length keeps text that follows an embedded null character.
    if (CWWidgetHeroPlayerProfile* s = slot(index))
        s->showChatMessage(QString::fromUtf8(text.c_str(), int(text.size())));
}

bool CWWidgetHeroTeamPannel::parseAccountId(const std::string& text, int32_t& id)
{
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // Rejects an empty text and a lone sign, which would otherwise be read as 0.
    if (at == text.size())
        return false;
    int64_t value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long run of digits stops here before it can overflow 64
        // bits. One more than the 32-bit maximum is let through because "-2147483648" needs it;
        // "2147483648" without the minus is turned down by the range test below. On failure id
        // keeps its old value.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    id = int32_t(value);
    return true;
}

void CWWidgetHeroTeamPannel::setPlayerProficiency(std::string heroKey, std::string accountId)
{
    int32_t id = 0;
    const boost::shared_ptr<Data::HeroPickingStructure> state = pickState();
    if (!state || !parseAccountId(accountId, id))
        return;
    // Account ids are parsed as signed but looked up as unsigned: "-1" becomes 4294967295. The
    // player is then found in two steps, id to name and name to lobby index.
    const std::string name = state->getPlayerNameById(static_cast<uint32_t>(id));
    if (name.empty())
        return;
    CWWidgetHeroPlayerProfile* s = slot(slotOfIndex(state->getPlayerIndexByName(name)));
    if (!s)
        return;
    s->setHeroKey(heroKey);
    // The hero key is set even if no proficiency record exists; only the level depends on the
    // record.
    if (const HeroProfStructure* record = getHeroProficiencyInfo(heroKey))
        s->setProficiency(record->level);
}

void CWWidgetHeroTeamPannel::setTeamProficiency(boost::shared_ptr<void> record)
{
    // The cast checks nothing: the caller must pass a UserHeroProficiency behind the void pointer.
    const auto* proficiency = static_cast<const Data::UserHeroProficiency*>(record.get());
    int32_t id = 0;
    const boost::shared_ptr<Data::HeroPickingStructure> state = pickState();
    if (!proficiency || !state || !parseAccountId(proficiency->accountId, id))
        return;
    // No name is no player: an empty name would find any empty place.
    const std::string name = state->getPlayerNameById(static_cast<uint32_t>(id));
    CWWidgetHeroPlayerProfile* s = name.empty() ? nullptr : slot(slotOfIndex(state->getPlayerIndexByName(name)));
    if (!s || proficiency->heroes.empty())
        return;
    // Just the first hero's level is used, hence the test for an empty list above.
    s->setProficiency(proficiency->heroes.front().level);
}

void CWWidgetHeroTeamPannel::setTitleStyle(const QString& style)
{
    ui_.lblTitle->setStyleSheet(style);
}

void CWWidgetHeroTeamPannel::on_SelectRecommandHero(std::string hero)
{
    emit recommendHeroSelected(hero);
}

void CWWidgetHeroTeamPannel::onTutorialSelectHero(std::string heroKey)
{
    // Outside the usable modes setMode() makes slot 0 the player's own, so the clicked hero goes
    // there. In a usable mode slot 0 may belong to a team mate, and the click is ignored.
    if (isUsableHeroState(mode_))
        return;
    slots_[0]->setHero(heroKey);
    if (const HeroProfStructure* record = getHeroProficiencyInfo(heroKey))
        slots_[0]->setProficiency(record->level);
}
