/*
 * Hands the base store its name, its one preference key and Reads::everyCall.
 */
#include "features/bible/application/reader_tab_store.h"

ReaderTabStore::ReaderTabStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("ReaderTabStore"), {QStringLiteral("reader_tabs_v1")}, Reads::everyCall, prefs, parent)
{ }
