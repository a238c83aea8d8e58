// A peer whispers the longest texts it can, a hundred of them, from the conversation the player has
// open: the whispers come through the chat process and the UI bridge into the real chat pop-up,
// and the window keeps answering (no turn of the pump lays out seconds of text) while every
// whisper still reaches the conversation.
#include "lobby/UI/TMM/TmmTestSupport.h"
#include "support/RecordingSoundManager.h"

#include "Msg/Chat.h"
#include "UI/Chat/CWWidgetChatPopup.h"
#include "process/chat_mode/ChatModeProcess.h"
#include "process/chat_mode/ChatStateOps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace whisper_flood_test {

class WhisperFloodTest : public ::testing::Test
{
protected:
    static UILogic& logic() { return tmm_test::Session::logic(); }
    static Data::ChatStructure& chat() { return *DataPool::LogicState::chatState_; }

    // CPU time of this (the GUI) thread, in milliseconds: what a turn costs however busy the machine.
    static double threadCpuMs()
    {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    // Runs the GUI thread's turns (one UI handler, then the window's events) until nothing waits;
    // the longest turn is what the next event of the player would have waited.
    double pumpUntilDrained()
    {
        double worst = 0;
        QElapsedTimer total;
        total.start();
        for (;;) {
            const double before = threadCpuMs();
            const bool ran = logic().pollOne();
            QApplication::processEvents();
            worst = std::max(worst, threadCpuMs() - before);
            if (!ran && logic().linesWaiting() == 0)
                return worst;
            if (total.elapsed() > 600000)
                return -1;
        }
    }

    ScopedRecordingSound sound;
    tmm_test::Session session{true};
    process::ChatModeProcess whispers;
};

TEST_F(WhisperFloodTest, AHundredWhispersOf59KbKeepTheNextEventWithinAFrameOrTwo)
{
    LobbyUI* const ui = session.ui;
    ui->chatWindowView_->showChatPopup();
    ui->chatWindowView_->openBuddyChat("Pest");
    chat().setChatPartner("Pest");
    chat().chatViewOpen = true;
    window_test::settle();

    // As the network thread hands them on, all at once: each a marker, then 59 KB.
    boost::thread peer([] {
        for (int i = 0; i < 100; ++i)
            Msg::Chat::ChatWhisper_Update_Notify("Pest", "w" + std::to_string(i) + ":" + std::string(59 * 1024, 'x'),
                                                 VK_HERE);
    });
    peer.join();
    const double worst = pumpUntilDrained();
    ASSERT_GE(worst, 0) << "the whispers never drained";
    RecordProperty("worst_turn_ms", int(worst));
    // Bound for a sanitized build on two busy cores; the lobby lays out at most a few kilobytes a
    // turn (a turn of 50 whole whispers took seconds even optimised).
    EXPECT_LT(worst, 400) << "ms of CPU time of the longest turn";

    // Nothing was lost, and what shows is cut.
    const QString shown = ui->mainForm_->chatPopup()->textEdit()->toPlainText();
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(shown.contains(QString("w%1:x").arg(i))) << i;
    EXPECT_LT(shown.size(), int(100 * (process::kIncomingTextBytes + 64)));

    // An ordinary whisper after the flood shows at the next turn.
    Msg::Chat::ChatWhisper_Update_Notify("Pest", "still there?", VK_HERE);
    EXPECT_GE(pumpUntilDrained(), 0);
    EXPECT_TRUE(ui->mainForm_->chatPopup()->textEdit()->toPlainText().endsWith("still there?"));
}

} // namespace whisper_flood_test
