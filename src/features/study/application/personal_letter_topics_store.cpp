#include "features/study/application/personal_letter_topics_store.h"

PersonalLetterTopicsStore::PersonalLetterTopicsStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(
        QStringLiteral("PersonalLetterTopicsStore"), {QStringLiteral("personal_letter_topics_v1")}, Reads::once, prefs, parent)
{ }
