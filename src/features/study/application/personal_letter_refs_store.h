#pragma once

#include "models/letters/personal_letter_links.h"
#include "shared/state/per_user_json_store.h"

#include <QList>

// The letters, or letter sections, the user linked to passages ("personal_letter_refs_v1",
// per user), read as records after every load.
//
// Stand-in: it keeps its per-user keys, their loading (which the boot and the change of
// user rely on) and its records; its mutations and remote sync come with its feature.
class PersonalLetterRefsStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("personal_letter_refs_v1");

    explicit PersonalLetterRefsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    const QList<PersonalLetterRef> &refs() const { return m_refs; }

private:
    QList<PersonalLetterRef> m_refs;
};
