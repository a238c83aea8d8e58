// The lobby program with a driver for the steps a player clicks on screens the program does not
// have yet: the program's own entry (compiled as lobbyMain) runs unchanged, and a thread reads
// one step a line from the standard input and runs it on the GUI thread through the controller
// or service operation the screen will call. Each step done is logged ("LobbyDriver - done ...").
//   solo <mode>   play alone: the team finder's solo queue in that game mode
//   reconnect     the reconnect prompt's confirm button
//   look <tag>    what a person sees: one line per shown widget of the lobby's windows
//                 ("LobbyDriver - seen <tag> <class> '<name>' x,y wxh [format=rich|document] text='...'",
//                 the place in its window's coordinates), so a test can check which screens and
//                 texts are up. format=rich: a label whose text (as given) renders as markup;
//                 format=document: a text view, whose text given is what it renders.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <log4cxx/logger.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamFinder.h"
#include "UILogic.h"

int lobbyMain(int argc, char* argv[]);

namespace {

log4cxx::LoggerPtr logger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("LobbyDriver");
    return l;
}

// A text on one line, so each widget stays one log line.
std::string oneLine(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t.toStdString();
}

void look(const std::string& tag)
{
    for (QWidget* top : QApplication::topLevelWidgets())
    {
        if (!top->isVisible())
            continue;
        QList<QWidget*> shown = {top};
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible())
                shown.append(w);
        for (QWidget* w : shown)
        {
            std::string text;
            const char* format = "";
            if (auto* label = qobject_cast<QLabel*>(w))
            {
                text = oneLine(label->text());
                const bool rich = label->textFormat() == Qt::RichText ||
                                  (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
                format = rich ? " format=rich" : "";
            }
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = oneLine(button->text());
            else if (auto* edit = qobject_cast<QTextEdit*>(w))
            {
                text = oneLine(edit->toPlainText());
                format = " format=document";
            }
            else if (auto* plainEdit = qobject_cast<QPlainTextEdit*>(w))
            {
                text = oneLine(plainEdit->toPlainText());
                format = " format=document";
            }
            // What a person sees of a password field is dots, and so does the log.
            else if (auto* line = qobject_cast<QLineEdit*>(w))
                text = line->echoMode() == QLineEdit::Normal ? oneLine(line->text()) : std::string();
            // Unnamed containers without text say nothing a test could check.
            if (w->objectName().isEmpty() && text.empty() && w != top)
                continue;
            const QPoint at = w->mapTo(top, QPoint(0, 0));
            LOG4CXX_INFO(logger(), "seen " << tag << " " << w->metaObject()->className() << " '"
                                           << w->objectName().toStdString() << "' " << at.x() << "," << at.y() << " "
                                           << w->width() << "x" << w->height() << format << " text='" << text
                                           << "'");
        }
    }
}

void runStep(const std::string& line)
{
    std::istringstream in(line);
    std::string step;
    in >> step;
    if (step == "solo")
    {
        unsigned int mode = 0;
        in >> mode;
        boost::shared_ptr<UISvcTeamFinder> finder = getUISvcAs<UISvcTeamFinder>(SvcTeamFinder);
        if (!finder)
        {
            LOG4CXX_ERROR(logger(), "no team finder service for " << line);
            return;
        }
        finder->singlePlayerJoinQueue(mode);
    }
    else if (step == "look")
    {
        std::string tag;
        in >> tag;
        look(tag);
    }
    else if (step == "reconnect")
    {
        SingletonT<UILogic>::getInstance()->mainController_.on_ReconnectToGame_click();
    }
    else
    {
        LOG4CXX_ERROR(logger(), "unknown step " << line);
        return;
    }
    LOG4CXX_INFO(logger(), "done " << line);
}

} // namespace

int main(int argc, char* argv[])
{
    // Steps come only once the test has seen the main hall, so the UI dispatcher exists by then.
    std::thread([] {
        std::string line;
        while (std::getline(std::cin, line))
            if (!line.empty())
                UILogic::postToUi([line] { runStep(line); });
    }).detach();
    return lobbyMain(argc, argv);
}
