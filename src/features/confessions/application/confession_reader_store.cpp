#include "features/confessions/application/confession_reader_store.h"

ConfessionReaderStore::ConfessionReaderStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("ConfessionReaderStore"),
        {QStringLiteral("confession_reader.bookmarks"), QStringLiteral("confession_reader.recent"),
            QStringLiteral("confession_reader.places")},
        Reads::once, prefs, parent)
{ }
