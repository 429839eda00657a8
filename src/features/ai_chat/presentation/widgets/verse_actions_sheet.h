#pragma once

#include "features/ai_chat/application/assistant_card_texts.h"
#include "models/detected_verse.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class AppRouter;
class BibleStudyStore;
class QAbstractButton;
class TranslationStore;

// What the verse actions read and call besides the verse.
struct VerseActionsDeps
{
    // Default: the app's (AppStores).
    BibleStudyStore *study = nullptr;
    TranslationStore *translations = nullptr;
    // Called after an action has navigated.
    std::function<void()> onNavigated;
};

// The actions on one verse or verse range, headed by its label: "Open in Bible", "View
// reference map", "Fathers & commentators", "Add a note", "Add a reference". "Open in
// Bible" calls `onOpenInBible` first. A row closes the sheet, then its action runs on the
// caller's context: the reader at the range's first verse with a fresh landing flash; or,
// once the verse is one of the user's studies in the reader's translation, the reference
// map, the connections, the note editor or the add-reference page pushed over the page.
// A passage that cannot be made ends the action with no navigation. After navigating, a
// caller inside the assistant's sheet closes it.
class VerseActionsSheet : public QWidget
{
    Q_OBJECT

public:
    // `router` null: the one the sheet's context is shown by.
    VerseActionsSheet(DetectedVerse verse, std::function<void()> onOpenInBible, AppRouter *router, QWidget *context,
        QWidget *parent = nullptr, VerseActionsDeps deps = {});

    // In the order shown.
    QList<QAbstractButton *> actions() const { return m_actions; }

    // The reader's location of the verse, without the landing flash.
    static QString bibleLocation(const DetectedVerse &verse);

private:
    void choose(int action);

    DetectedVerse m_verse;
    std::function<void()> m_onOpenInBible;
    AppRouter *m_router;
    QPointer<QWidget> m_context;
    VerseActionsDeps m_deps;
    QList<QAbstractButton *> m_actions;
};

// Carries out one action for `context` (the reader's translation, the study store of
// `deps`); completes when it has navigated or given up.
Task<> runVerseAction(QPointer<QWidget> context, DetectedVerse verse, VerseAction action, AppRouter *router, VerseActionsDeps deps);

// Opens the sheet over `context`'s window and completes when it has closed.
Task<> showVerseActionsSheet(QWidget *context, DetectedVerse verse, std::function<void()> onOpenInBible = {},
    AppRouter *router = nullptr, VerseActionsDeps deps = {});
