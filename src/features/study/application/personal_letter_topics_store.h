#pragma once

#include "models/letters/personal_letter_links.h"
#include "shared/state/per_user_json_store.h"

#include <QList>

// The user's study topics tagged on letter sections ("personal_letter_topics_v1", per
// user), read as records after every load. Unlike the letter links it stays on the
// device: no row sync.
//
// Stand-in: it keeps its per-user key, its loading and its records; the lookups by
// section and the tagging come with the letter reader.
class PersonalLetterTopicsStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("personal_letter_topics_v1");

    explicit PersonalLetterTopicsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    const QList<PersonalLetterTopic> &topics() const { return m_topics; }

private:
    QList<PersonalLetterTopic> m_topics;
};
