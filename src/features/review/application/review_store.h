#pragma once

#include "features/review/application/leitner.h"
#include "features/review/application/review_card.h"
#include "services/sync/user_row_sync.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>
#include <utility>

class Clock;
class PreferenceStore;

// Card id -> Leitner state, in the order the ids were first stored: the order of the
// stored JSON, of the pushes and of `statesWithPrefix`. Storing a known id keeps its place.
class LeitnerStateMap
{
public:
    const LeitnerState *find(const QString &id) const;
    std::optional<LeitnerState> value(const QString &id) const;
    void insert(const QString &id, LeitnerState state);
    // A copy without the given ids; `removed` gets each id that had a state once, in the
    // order given.
    LeitnerStateMap without(const QStringList &ids, QStringList &removed) const;

    const QStringList &ids() const { return m_ids; }
    qsizetype size() const { return m_ids.size(); }
    bool isEmpty() const { return m_ids.isEmpty(); }

    bool operator==(const LeitnerStateMap &other) const { return m_ids == other.m_ids && m_states == other.m_states; }

private:
    QStringList m_ids;
    QHash<QString, LeitnerState> m_states;
};

struct ReviewStoreDeps
{
    // Default: the app's store, looked up at each use.
    PreferenceStore *prefs = nullptr;
    // Default: the wall clock.
    const Clock *clock = nullptr;
};

// The one spaced-repetition memory of every quiz: a Leitner state per card id, kept per
// user under "review_leitner" and mirrored to the synced rows of that collection, one row
// per card. The store knows cards only by their ids. Backend failures never reach a
// caller: the device is written first, the backend after, unawaited.
class ReviewStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("review_leitner");
    static inline const QString kCollection = QStringLiteral("review_leitner");

    static ReviewStore &instance();
    ReviewStore();
    explicit ReviewStore(ReviewStoreDeps deps, QObject *parent = nullptr);

    // Reads the current user's states again on every call (this is how a change of user
    // is applied), notifies, registers the pull with the resume refresh and starts it.
    Task<> initialize();

    bool isLoaded() const { return m_loaded; }
    const LeitnerStateMap &states() const { return m_states; }
    std::optional<LeitnerState> stateOf(const QString &cardId) const { return m_states.value(cardId); }

    // Grades one answer at the current local time: stores and persists the new state,
    // notifies, then sends its row. Loads first when not loaded.
    Task<> grade(QString cardId, bool correct);
    // The cards due now, in their order; a card never graded is due.
    QList<ReviewCard> dueCards(const QList<ReviewCard> &cards) const;
    // The states of the ids that start with `prefix` ("lexicon:"), in map order.
    QList<LeitnerState> statesWithPrefix(const QString &prefix) const;
    // How many of the cards are in box 5 or above.
    int learnedCount(const QList<ReviewCard> &cards) const;
    // Forgets the cards' states: persists, notifies, then tombstones each removed row.
    // Nothing happens when none of them had a state. Loads first when not loaded.
    Task<> resetCards(QStringList cardIds);

    // Pulls the rows, adopts the newer ones and pushes the states the backend lacks or
    // holds older. A pull that completes for another user than the one it started for is
    // dropped; a row that does not decode throws and ends the run before anything changes.
    Task<> syncFromRemote();

    // The local map with every live row adopted that is newer (a greater `g`, or the same
    // `g` and a higher box) or unknown here; `first` says whether any was. Tombstones
    // never remove a state. Throws JsonDecodeError for a live row that does not decode.
    static std::pair<bool, LeitnerStateMap> mergeStates(const LeitnerStateMap &local, const QList<SyncedRow> &rows);
    // The stored map of a preference value; `problem` says why a member was left out. Not
    // JSON, not an object or empty reads as the empty map, a member that is no object is
    // skipped silently.
    static LeitnerStateMap decodeStates(const QByteArray &utf8, QString &problem);
    // The stored form, as UTF-8: one object of the card ids in map order.
    static QByteArray encodeStates(const LeitnerStateMap &states);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;
    void persist();

    PreferenceStore *m_prefs;
    const Clock &m_clock;
    LeitnerStateMap m_states;
    bool m_loaded = false;
};
