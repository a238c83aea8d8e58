// Texts other players send (teammates' channel lines, whispers) reach the screens and the stored
// histories cut to a bound, whole characters only, however long they came.
#include "tmm/ProcessFixture.h"
#include "ChannelPeers.h"

#include "process/chat_mode/ChatStateOps.h"

#include "Msg/Channel.h"
#include "Msg/Chat.h"

#include <functional>
#include <string>
#include <vector>

using namespace process;
using channel_peers::channelMessage;
using channel_peers::seatTeammate;

namespace incoming_text_test {

const std::string kThreeByte = "\xe4\xb8\xad"; // one CJK character

std::string repeated(const std::string& unit, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += unit;
    return out;
}

class IncomingTextTest : public logic2test::ProcessTest
{
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        rec_.keep(Msg::Channel::UIHeroPickChannel_Receive_Notify.connect(
            [this](int, const std::string& text, VK_LOCATION_ARGS) { shown.push_back(text); }));
        rec_.keep(Msg::Channel::UITeamFinderChannel_Receive_Notify.connect(
            [this](const std::string&, const std::string&, const std::string& text, VK_LOCATION_ARGS) {
                shown.push_back(text);
            }));
        rec_.keep(Msg::Chat::UIBuddy_MsgReceive_Notify.connect(
            [this](Data::UserChatMsg m, VK_LOCATION_ARGS) { shown.push_back(m.text); }));
    }

    // Sends each case's text once: what the screen is handed is the case's cut text.
    void expectEachCut(const std::function<void(const std::string&)>& send);

    std::vector<std::string> shown;
};

struct Case
{
    const char* what;
    std::string text;
    std::string expected;
};

// Lines at and past the bound, in one-, three- and four-byte characters: what passes is the
// longest run of whole characters within the bound.
std::vector<Case> cases()
{
    const std::size_t bound = kIncomingTextBytes;
    return {
        {"60,000 [", std::string(60000, '['), std::string(bound, '[')},
        {"at the bound", std::string(bound, 'a'), std::string(bound, 'a')},
        {"one past", std::string(bound + 1, 'a'), std::string(bound, 'a')},
        {"59 KB of three-byte characters", repeated(kThreeByte, 59 * 1024 / 3),
         repeated(kThreeByte, bound / 3)},
        {"a four-byte character across the bound", std::string(bound - 2, 'a') + "\xf0\x9f\x98\x80",
         std::string(bound - 2, 'a')},
        {"ordinary", "gg [Ashwind] mid", "gg [Ashwind] mid"},
    };
}

void IncomingTextTest::expectEachCut(const std::function<void(const std::string&)>& send)
{
    for (const Case& c : cases()) {
        shown.clear();
        send(c.text);
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].size(), c.expected.size()) << c.what;
        EXPECT_TRUE(shown[0] == c.expected) << c.what;
    }
}

TEST_F(IncomingTextTest, TeammatesLinesOnTheHeroPickAreCutToWholeCharacters)
{
    goTo(Stage_HeroPicking);
    seatTeammate("Mate", 900);
    expectEachCut([](const std::string& text) { channelMessage(900, text); });
}

TEST_F(IncomingTextTest, TeamChannelLinesAreCutToWholeCharacters)
{
    goTo(Stage_TeamFinder);
    expectEachCut([](const std::string& text) { channelMessage(900, text); });
}

TEST_F(IncomingTextTest, WhispersAreCutBeforeTheyAreShownOrKept)
{
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    std::vector<std::string> kept;
    expectEachCut([&](const std::string& text) {
        Msg::Chat::ChatWhisper_Update_Notify("Pest", text, VK_HERE);
        kept.push_back(chat.strangerHistories["Pest"].back().text);
    });
    const std::vector<Case> all = cases();
    ASSERT_EQ(kept.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_TRUE(kept[i] == all[i].expected) << all[i].what << ": the history keeps the cut text";
}

} // namespace incoming_text_test
