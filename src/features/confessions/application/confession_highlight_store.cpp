#include "features/confessions/application/confession_highlight_store.h"

ConfessionHighlightStore &ConfessionHighlightStore::instance()
{
    static ConfessionHighlightStore store;
    return store;
}

ConfessionHighlightStore::ConfessionHighlightStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("ConfessionHighlightStore"), {QStringLiteral("confession_highlights_v1")}, Reads::once, prefs, parent)
{ }
