#pragma once

#include "features/ai_chat/domain/detected_verse.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class AppRouter;
class QAbstractButton;

// Stand-in: the verse actions of the study assistant, as far as the pages that offer
// them need. Headed by the verse's label: "Open in Bible", "View reference map",
// "Fathers & commentators", "Add a note", "Add a reference". "Open in Bible" runs
// `onOpenInBible` first, then goes to the verse in the reader (with its landing flash);
// "Add a reference" opens the reference page from the verse; the other two close the
// sheet with a snack until their pages exist.
class VerseActionsSheet : public QWidget
{
    Q_OBJECT

public:
    // `router` null: the one the sheet's context is shown by.
    VerseActionsSheet(
        DetectedVerse verse, std::function<void()> onOpenInBible, AppRouter *router, QWidget *context, QWidget *parent = nullptr);

    // In the order shown.
    QList<QAbstractButton *> actions() const { return m_actions; }

    // The reader's location of the verse, without the landing flash.
    static QString bibleLocation(const DetectedVerse &verse);

private:
    void choose(int action);

    DetectedVerse m_verse;
    std::function<void()> m_onOpenInBible;
    AppRouter *m_router;
    QWidget *m_context;
    QList<QAbstractButton *> m_actions;
};

// Opens the sheet over `context`'s window and completes when it has closed.
QCoro::Task<> showVerseActionsSheet(
    QWidget *context, DetectedVerse verse, std::function<void()> onOpenInBible = {}, AppRouter *router = nullptr);
