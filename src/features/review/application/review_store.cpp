#include "features/review/application/review_store.h"

ReviewStore &ReviewStore::instance()
{
    static ReviewStore store;
    return store;
}

ReviewStore::ReviewStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("ReviewStore"), {QStringLiteral("review_leitner")}, Reads::everyCall, prefs, parent)
{ }
