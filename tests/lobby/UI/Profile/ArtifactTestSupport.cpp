/*
 * Sets up and takes down the world the profile screen tests run in, and answers the modal
 * questions those screens ask. The base fixture is extended with a boost io_service that no thread
 * runs: handlers posted to it wait until drain() polls them on the calling thread. Reward claims
 * are recorded through a signal connection held for the length of a test. Confirmations are
 * answered by a timer, since the click that opens one blocks the test until it is closed.
 */
#include "ArtifactTestSupport.h"

#include "Data/RewardSelection.h"
#include "Msg/StoreRequest.h"
#include "Products/Artifact.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UILogic.h"

#include <QTextEdit>
#include <QTimer>

#include <memory>

#include <boost/asio/io_service.hpp>
#include <boost/asio/strand.hpp>

namespace artifacttest {

void ArtifactFixture::SetUp()
{
    storetest::useArtifactSet(storetest::ArtifactSet::Profile);
    storetest::ScreenFixture::SetUp();
    // The work object and the strand both refer to the service, so it is created first and
    // released last in TearDown.
    UiDispatcher::service.reset(new boost::asio::io_service());
    UiDispatcher::work.reset(new boost::asio::io_service::work(*UiDispatcher::service));
    UiDispatcher::strand.reset(new boost::asio::io_service::strand(*UiDispatcher::service));
    claimSpy_ = Msg::StoreRequest::RequestSelectReward.connect([this](boost::shared_ptr<void> p) {
        const auto* s = static_cast<const Data::RewardSelection*>(p.get());
        // A claim for level 3 with choice "a" is kept as "3:a". A null payload is recorded too, so
        // it can be asserted on instead of crashing.
        claims.push_back(s ? std::to_string(s->level) + ":" + s->choice : std::string("(null)"));
    });
}

void ArtifactFixture::TearDown()
{
    claimSpy_.disconnect();
    storetest::ScreenFixture::TearDown();
    // Runs whatever is still queued after the screens are gone, while the service and strand still
    // exist.
    drain();
    UiDispatcher::strand.reset();
    UiDispatcher::work.reset();
    UiDispatcher::service.reset();
}

Artifact* ArtifactFixture::artifact(const std::string& id)
{
    // The id must be numeric, since std::stoi throws otherwise. An id with no artifact gives null,
    // which hold() does not check.
    return dynamic_cast<Artifact*>(StoreDataService::getInstance()->findProductOfType(std::stoi(id), ProductTypeArtifact));
}

void ArtifactFixture::hold(const std::vector<std::pair<std::string, int>>& counts)
{
    for (const auto& c : counts)
        artifact(c.first)->setHeldCount(c.second);
}

int ArtifactFixture::drain()
{
    int count = 0;
    // poll_one never blocks and returns 0 once nothing is ready, so handlers posted by other
    // handlers are run and counted as well.
    while (UiDispatcher::service && UiDispatcher::service->poll_one())
        ++count;
    return count;
}

void ArtifactFixture::answerNextConfirmation(bool accept, QString* shown, CWDialogGeneral** dialog)
{
    // The question runs modally once the click is in: look for it from inside its loop, a few
    // milliseconds apart, for at most five seconds.
    QWidget* top = host.get();
    auto* poll = new QTimer(top);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [top, poll, ticks, accept, shown, dialog] {
        CWDialogGeneral* found = nullptr;
        for (CWDialogGeneral* d : top->findChildren<CWDialogGeneral*>())
            if (d->isVisible())
                found = d;
        if (!found) {
            if (++*ticks > 1000) {
                poll->deleteLater();
                ADD_FAILURE() << "no confirmation shown";
            }
            return;
        }
        // Stopped before events are processed again, so the timer cannot fire a second time and
        // click twice.
        poll->stop();
        poll->deleteLater();
        window_test::settle();
        if (shown)
            *shown = found->form().info->toPlainText();
        if (dialog)
            *dialog = found;
        QWidget* button = accept ? static_cast<QWidget*>(found->form().buttonOK)
                                 : static_cast<QWidget*>(found->form().buttonCancel);
        window_test::clickAt(top, window_test::inWindow(button, button->rect().center()));
    });
    poll->start(5);
}

} // namespace artifacttest
