#include "features/study/application/personal_hymn_refs_store.h"

PersonalHymnRefsStore::PersonalHymnRefsStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("PersonalHymnRefsStore"), {QStringLiteral("personal_hymn_refs_v1")}, Reads::once, prefs, parent)
{ }
