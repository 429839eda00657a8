#include "features/study/application/personal_letter_refs_store.h"

PersonalLetterRefsStore::PersonalLetterRefsStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("PersonalLetterRefsStore"), {QStringLiteral("personal_letter_refs_v1")}, Reads::once, prefs, parent)
{ }
