// Chat packets shorter than their fields: the missing fields read as 0 or empty, and nothing is
// read past the payload (the payloads sit at the very end of their own heap blocks, so the
// address sanitizer catches any read beyond).
#include <gtest/gtest.h>

#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/HeroPick.h"
#include "protocol/TzTcp/CPacketRouter.h"

#include <memory>
#include <string>
#include <vector>

namespace {

void deliverExact(uint16_t command, const std::string& payload)
{
    // The header takes four bytes, two of length and two of command. The block is allocated at
    // exactly this size, since a vector may hold spare capacity in which a read past the end would
    // go unnoticed.
    const size_t n = payload.size() + 4;
    std::unique_ptr<char[]> frame(new char[n]);
    // The length counts the command's two bytes with the payload, so an empty payload still gives
    // 2.
    frame[0] = char((payload.size() + 2) & 0xFF);
    frame[1] = char((payload.size() + 2) >> 8);
    frame[2] = char(command & 0xFF);
    frame[3] = char(command >> 8);
    std::copy(payload.begin(), payload.end(), frame.get() + 4);
    protocol::TzTcp::CPacketRouter::instance().onReceivePacket(frame.get(), static_cast<int>(n),
                                                              boost::shared_ptr<void>());
}

// Each signal becomes one line of text, so cases with different commands and field types can share
// one table and one comparison.
class ShortChatPackets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wiring_.push_back(Msg::Channel::Channel_Left_Notify.connect(
            [this](uint32_t a, uint32_t b, const std::string&, int, const std::string&) {
                seen.push_back("left " + std::to_string(a) + " " + std::to_string(b));
            }));
        wiring_.push_back(Msg::Chat::ChatMode_Set_Notify.connect(
            [this](uint8_t type, const std::string& text, const std::string&, int, const std::string&) {
                seen.push_back("mode " + std::to_string(type) + " [" + text + "]");
            }));
        wiring_.push_back(Msg::HeroPick::Lobby_Update_Notify.connect(
            [this](uint8_t state, const std::string&, int, const std::string&) {
                seen.push_back("lobby " + std::to_string(state));
            }));
    }
    void TearDown() override
    {
        // The slots refer to this fixture and must not outlive it.
        for (auto& c : wiring_)
            c.disconnect();
    }
    std::vector<std::string> seen;

private:
    std::vector<boost::signals2::connection> wiring_;
};

TEST_F(ShortChatPackets, MissingFieldsReadAsDefaults)
{
    struct Case
    {
        uint16_t command;
        std::string payload;
        std::string expected;
    };
    // A field counts only when all its bytes are there: six bytes for command 6 give "left 1 0",
    // although the cut second field starts with 02. Command 102 takes one type byte and then all
    // the rest as text, NUL included, hence the explicit 15: 8 characters up to the bracket, 6 of
    // text and the closing bracket. Command 0x1C0B uses its first byte and ignores the 09 after
    // it.
    const Case cases[] = {
        {6, std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8), "left 1 2"},
        {6, std::string("\x01\x00\x00\x00\x02\x00", 6), "left 1 0"},
        {6, std::string("\x01\x00", 2), "left 0 0"},
        {6, std::string(), "left 0 0"},
        {102, std::string("\x02mode\0x", 7), std::string("mode 2 [mode\0x]", 15)},
        {102, std::string("\x03", 1), "mode 3 []"},
        {102, std::string(), "mode 0 []"},
        {0x1C0B, std::string("\x04\x09", 2), "lobby 4"},
        {0x1C0B, std::string(), "lobby 0"},
    };
    for (const Case& c : cases)
    {
        seen.clear();
        deliverExact(c.command, c.payload);
        // Comparing the whole list also fails when a short packet gives no signal or more than
        // one.
        EXPECT_EQ(seen, std::vector<std::string>{c.expected}) << "command " << c.command;
    }
}

} // namespace
