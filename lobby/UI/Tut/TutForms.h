#pragma once
// Form records of the tutorial pages: each builds its page's children with the object names the
// style sheets and the pages' code look up. Texts are translated in the context named like the form.
class CWButtonExtension;
class CWGeneralButton;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QWidget;

namespace TutForms {

struct WidgetTutPages
{
    QWidget* pageContainer = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    void setupUi(QWidget* form);
};

struct WidgetTutRegister
{
    QWidget* container = nullptr;
    QWidget* inputWidget = nullptr;
    QLineEdit* usernameEdit = nullptr;
    CWGeneralButton* confirmBtn = nullptr;
    void setupUi(QWidget* form);
};

struct WidgetTutSelfAssessment
{
    QLabel* witch = nullptr;
    QWidget* widget = nullptr;
    QLabel* label = nullptr;
    CWGeneralButton* btn = nullptr;
    CWButtonExtension* btn1 = nullptr;
    CWButtonExtension* btn2 = nullptr;
    CWButtonExtension* btn3 = nullptr;
    CWButtonExtension* btn4 = nullptr;
    QWidget* bg1 = nullptr;
    QWidget* bg2 = nullptr;
    QWidget* bg3 = nullptr;
    QWidget* bg4 = nullptr;
    void setupUi(QWidget* form);
};

// The transition, game, finish and end pages share this record; members a form lacks stay null.
struct WidgetTutStory
{
    QWidget* bg = nullptr;
    QLabel* witch = nullptr;
    QWidget* widget = nullptr;
    QLabel* label = nullptr;
    CWGeneralButton* btn = nullptr;
    CWGeneralButton* btnSkip = nullptr;
    QWidget* wgtReward = nullptr;
    QLabel* lblExpValue = nullptr;
    QLabel* lblGoldValue = nullptr;
};

enum class StoryForm
{
    Transition,     // WidgetTutTransition
    FirstGame,      // WidgetTutTransition1
    SecondTraining, // WidgetTutSecondTraining
    Finish,         // WidgetTutFinish
    End             // WidgetTutEnd
};
void setupStory(StoryForm kind, WidgetTutStory& ui, QWidget* form);

} // namespace TutForms
