#pragma once
// The four real window adapters over the real main window, behind the UI bridge on this (the GUI)
// thread, with the session's records and a recording sound manager.
#include "lobby/View/WindowTestSupport.h"

#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UILogic.h"
#include "View/ViewChatWindow.h"
#include "View/ViewHeroPickWindow.h"
#include "View/ViewMainWindow.h"
#include "View/ViewMatchWindow.h"
#include "support/RecordingSoundManager.h"

#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

namespace adapters_test {

class WindowAdaptersFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataPool::LogicState::allocateRecords();
        SingletonT<UILogic>::create();
        logic().init();
        logic().setUiThreadId(boost::this_thread::get_id());
        createLobbyUI();
        ui = getLobbyUI();
        ui->mainForm_.reset(new FrmLobbyMain());
        ui->chatWindowView_.reset(new ViewChatWindow());
        ui->mainWindowView_.reset(new ViewMainWindow());
        ui->matchWindowView_.reset(new ViewMatchWindow());
        ui->heroPickWindowView_.reset(new ViewHeroPickWindow());
        logic().setWindows(ui->chatWindowView_, ui->mainWindowView_, ui->matchWindowView_,
                           ui->heroPickWindowView_);
    }

    void TearDown() override
    {
        ui.reset();
        SingletonT<UILogic>::destroy();
        releaseLobbyUI();
        // The display manager is the program's one instance: the next test starts unstopped.
        MessageDisplayManager::getInstance().setStopped(false);
        MessageDisplayManager::getInstance().setTutorialHold(false);
        DataPool::LogicState::releaseSessionRecords();
    }

    static UILogic& logic() { return *SingletonT<UILogic>::getInstance(); }
    Data::ChatStructure& chat() { return *DataPool::LogicState::chatState_; }

    ScopedRecordingSound sound;
    boost::shared_ptr<LobbyUI> ui;
};

} // namespace adapters_test
