#include "features/paths/application/trivia_progress_store.h"

TriviaProgressStore &TriviaProgressStore::instance()
{
    static TriviaProgressStore store;
    return store;
}

TriviaProgressStore::TriviaProgressStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("TriviaProgressStore"), {QStringLiteral("bible_trivia_progress")}, Reads::everyCall, prefs, parent)
{ }
