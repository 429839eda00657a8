#pragma once

#include "features/topics/application/topic_form_state.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class BibleStudyStore;
class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class ScreenFactory;
class TopicAiScanCard;
class TopicColorRow;

// What the new-topic page writes to and opens; left out, the app's own.
struct AddTopicScreenDeps
{
    BibleStudyStore *study = nullptr;
    // Where a scanned topic's page is pushed; default: the router the page is shown by.
    AppRouter *router = nullptr;
    // Closes the page; default: the router's pop.
    std::function<void()> close;
    // The scan flow with the definition and the name; default: runTopicAiScan.
    std::function<Task<std::optional<QString>>(QWidget *, QString, QString)> runScan;
    // Default: pickTopicColorHex.
    std::function<Task<std::optional<QString>>(QWidget *, QString)> pickColor;
};

// "/add-topic": "New Topic" with its close and check mark, the "Scan with AI" card, the
// name, the optional description, the colour row and "Save Topic". A blank name asks for
// one ("Error" / "Please enter a topic name") and keeps the form; a save adds a custom
// topic and closes the page; a scan that saved a topic replaces the page with that
// topic's. A save runs once however often it is pressed, and a store failure shows a
// snack and lets the user try again.
class AddTopicScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxContentWidth = 720;

    explicit AddTopicScreen(AddTopicScreenDeps deps = {}, QWidget *parent = nullptr);

    NewTopicFormState &state() const { return *m_state; }
    QLineEdit *nameField() const { return m_name; }
    QPlainTextEdit *descriptionField() const { return m_description; }
    TopicColorRow *colorRow() const { return m_color; }
    TopicAiScanCard *scanCard() const { return m_scanCard; }
    QWidget *closeButton() const { return m_close; }
    QWidget *checkButton() const { return m_check; }
    QAbstractButton *saveButton() const { return m_save; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void closePage();
    AppRouter *router() const;
    static Task<> runSave(QPointer<AddTopicScreen> screen);
    static Task<> runScan(QPointer<AddTopicScreen> screen);
    static Task<> runPickColor(QPointer<AddTopicScreen> screen);

    AddTopicScreenDeps m_deps;
    NewTopicFormState *m_state;
    TopicAiScanCard *m_scanCard;
    QLineEdit *m_name;
    QPlainTextEdit *m_description;
    TopicColorRow *m_color;
    QWidget *m_close;
    QWidget *m_check;
    QAbstractButton *m_save;
};

// The topic screens for their route rows ("AddTopicScreen").
void registerTopicScreens(ScreenFactory &screens);
