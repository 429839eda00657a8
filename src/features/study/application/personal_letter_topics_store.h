#pragma once

#include "features/study/application/personal_records_store.h"
#include "models/letters/personal_letter_links.h"
#include "utils/task.h"

#include <QList>
#include <QStringList>

// The user's study topics tagged on letter sections ("personal_letter_topics_v1", per
// user), in the order tagged. Unlike the letter links it stays on the device: no row
// sync.
//
// The change of user does not reload it; it follows the user itself: `initialize`
// loads again when the namespace changed since the last load, the lookups answer nothing
// until then, and a change loads the current user's tags before it applies, so one
// user's tags are never shown to, or written under the key of, another.
class PersonalLetterTopicsStore : public PersonalRecordsStore
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("personal_letter_topics_v1");

    explicit PersonalLetterTopicsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    explicit PersonalLetterTopicsStore(PersonalRecordsStoreDeps deps, QObject *parent = nullptr);

    // Loads once per user (a value that does not decode loads as none) and notifies.
    Task<> initialize();

    // Empty while the loaded tags are another user's.
    QList<PersonalLetterTopic> topics() const;
    QStringList topicIdsForAnchor(const QString &letterId, const QString &sectionId) const;
    bool has(const QString &letterId, const QString &sectionId, const QString &topicId) const;
    // Appends the tag, saves and notifies; nothing when it exists.
    Task<> add(QString letterId, QString sectionId, std::optional<QString> sectionLabel, QString topicId);
    // Removes the tag, saves and notifies; nothing when there is none.
    Task<> remove(QString letterId, QString sectionId, QString topicId);

private:
    void load();
    // Loads the current user's tags when those held are another user's.
    void followCurrentUser();

    QList<PersonalLetterTopic> m_topics;
};
