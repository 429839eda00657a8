#pragma once

#include "features/study/application/cross_reference_resolver.h"
#include "models/bible_models.h"
#include "models/study_records.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class BibleStudyStore;
class BibleTextSource;
class CrossReferenceService;

// The rules of the new-study connect sheet, apart from its views: the cards gathered from
// the public cross references, the ticked cards in the order ticked, the custom cards put
// in front, the texts and the commit that stores every ticked card.

// What the sheet offers for one new study.
struct NewStudyConnectData
{
    // "John 3:16", "Romans 8:28–30".
    QString sourceLabel;
    // The study's book as the cross-reference data knows it.
    QString bookId;
    BibleReference reference;
    // 1 to 12 unlinked cross references, highest-voted first, without text.
    QList<ResolvedXref> xrefs;
};

struct NewStudyConnectDeps
{
    // Defaults: the app's.
    CrossReferenceService *crossRefs = nullptr;
    BibleTextSource *text = nullptr;
    // Default: the build names a backend.
    std::function<bool()> backendConfigured;
};

inline constexpr int kNewStudyConnectMaxCards = 12;

// The reference's book, chapter and first verse, then an en dash and the last verse when
// it has another one.
QString connectSourceLabel(const BibleReference &reference);

// The cross references with repeated targets left out (the target book id as received,
// chapter and verses; the first kept), highest votes first.
QList<CrossReference> dedupeCrossRefsByTarget(const QList<CrossReference> &references);
// The cross references of the reference's verses: one verse asked alone, a range through
// its chapter keeping the sources between its first and last verse; then deduplicated.
Task<QList<CrossReference>> rangeCrossRefs(QString bookId, BibleReference reference, CrossReferenceService *service = nullptr);

// The sheet's cards for the stored passage, or none when it is not stored, its book has no
// id in the cross-reference data or nothing unlinked is left. Never fails for lack of a
// backend.
Task<std::optional<NewStudyConnectData>> loadNewStudyConnectData(
    BibleStudyStore *store, QString passageId, NewStudyConnectDeps deps = {});

// The ticked cards: card index to type, in the order first ticked (a removed index ticked
// again goes last; setting a ticked one keeps its place).
class ConnectSelection
{
public:
    bool contains(int index) const;
    std::optional<ReferenceType> typeOf(int index) const;
    void set(int index, ReferenceType type);
    void remove(int index);
    // Unticks a ticked card, else ticks it as related.
    void toggle(int index);
    // Every index one further on, for a card put in front.
    void shiftOne();
    int count() const { return int(m_entries.size()); }
    const QList<std::pair<int, ReferenceType>> &entries() const { return m_entries; }

private:
    QList<std::pair<int, ReferenceType>> m_entries;
};

// The key by which two cards are the same passage: refKey of its book name and verses.
QString connectCardKey(const ResolvedXref &card);

// The cards and their ticks.
struct ConnectCards
{
    QList<ResolvedXref> items;
    ConnectSelection selected;

    // A card equal to one shown ticks that one (as related, unless ticked already);
    // another goes in front, ticked as related, the earlier ticks moved along.
    void addCard(const ResolvedXref &card);
};

// The picked passage as a cross reference: its book id and verses as target, the study's
// first verse as source, no votes.
CrossReference customPassageCrossRef(const QString &bookId, int chapter, int firstVerse, int lastVerse, int sourceVerse);

// "Add 2 connections & open study"; "Not now" with nothing ticked.
QString connectButtonLabel(int ticked);
// "We found 2 related verses for John 3:16."
QString connectHeaderLine(int found, const QString &sourceLabel);
// "Topics carried over: Grace, Faith"; empty without topics.
QString connectTopicsLine(const QList<Topic> &topics);

// Stores the ticked cards one after another, in their order: each target's passage (in
// "kjv"), the link from the study with the card's type, the study's topics on the target.
// A target that cannot be stored is skipped. A failing write stops the commit, is logged
// and answers false; done again it adds only what is missing.
Task<bool> commitConnections(BibleStudyStore *store, QString passageId, QList<ResolvedXref> items,
    QList<std::pair<int, ReferenceType>> selected, BibleTextSource *text = nullptr);
