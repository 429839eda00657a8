#include "features/study/application/personal_letter_topics_store.h"

#include "features/study/application/personal_letter_records.h"

PersonalLetterTopicsStore::PersonalLetterTopicsStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("PersonalLetterTopicsStore"), {kKey}, Reads::once, prefs, parent)
{
    // Connected first, so every other listener already sees the records of the change.
    connect(this, &PerUserJsonStore::changed, this, [this] {
        m_topics = decodePersonalLetterRecords<PersonalLetterTopic>(
            value(kKey), this->prefs(), kKey, QStringLiteral("PersonalLetterTopicsStore"));
    });
}
