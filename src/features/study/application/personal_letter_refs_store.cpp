#include "features/study/application/personal_letter_refs_store.h"

#include "features/study/application/personal_letter_records.h"

PersonalLetterRefsStore::PersonalLetterRefsStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("PersonalLetterRefsStore"), {kKey}, Reads::once, prefs, parent)
{
    // Connected first, so every other listener already sees the records of the change.
    connect(this, &PerUserJsonStore::changed, this, [this] {
        m_refs = decodePersonalLetterRecords<PersonalLetterRef>(value(kKey), this->prefs(), kKey, QStringLiteral("PersonalLetterRefsStore"));
    });
}
