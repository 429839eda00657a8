/*
 * Holds the hub's selection as a value that is replaced whole, never edited in place. Each
 * operation checks its input, builds a changed copy with copyWith() and hands it to store(), the
 * one place that assigns m_state and emits changed(). Duplicates are judged by
 * analyzeSameVerses(), so two spellings of a book's name do not make two passages.
 */
#include "features/analyze/application/analyze_query_controller.h"

#include <algorithm>

// An absent argument keeps the current value. An empty list still counts as given, which is how
// removing the last passage can clear the selection.
AnalyzeQueryState AnalyzeQueryState::copyWith(std::optional<QList<PassageRef>> passages,
    std::optional<AnalyzeHub::ReferenceType> referenceType, std::optional<WeightKind> weightKind) const
{
    AnalyzeQueryState next = *this;
    if (passages) {
        next.passages = std::move(*passages);
    }
    if (referenceType) {
        next.referenceType = *referenceType;
    }
    if (weightKind) {
        next.weightKind = *weightKind;
    }
    return next;
}

std::optional<PassageRef> AnalyzeQueryState::anchor() const
{
    if (passages.isEmpty()) {
        return std::nullopt;
    }
    return passages.first();
}

// Zero passages also give verseWeight, so a caller that needs a passage must check anchor() as
// well.
AnalyzeMode AnalyzeQueryState::mode() const
{
    if (passages.size() >= 3) {
        return AnalyzeMode::synthesis;
    }
    return passages.size() == 2 ? AnalyzeMode::reference : AnalyzeMode::verseWeight;
}

// Verse 16 without an end equals 16 to 16, but not 16 to 18: ranges that merely overlap are
// different passages.
bool analyzeSameVerses(const PassageRef &a, const PassageRef &b)
{
    return a.bookId == b.bookId && a.chapter == b.chapter && a.verseStart == b.verseStart
        && a.verseEnd.value_or(a.verseStart) == b.verseEnd.value_or(b.verseStart);
}

AnalyzeQueryController::AnalyzeQueryController(QObject *parent)
    : QObject(parent)
{ }

// The state is in place before the signal goes out, so a slot that reads state() sees the new one.
// Nothing compares old and new: choosing the value already set emits too.
void AnalyzeQueryController::store(AnalyzeQueryState state)
{
    m_state = std::move(state);
    Q_EMIT changed();
}

void AnalyzeQueryController::setSingle(const PassageRef &passage, std::optional<WeightKind> kind)
{
    store(m_state.copyWith(QList<PassageRef>{passage}, std::nullopt, kind));
}

void AnalyzeQueryController::setPair(const PassageRef &first, const PassageRef &second, AnalyzeHub::ReferenceType type)
{
    store(m_state.copyWith(QList<PassageRef>{first, second}, type));
}

void AnalyzeQueryController::setCluster(const QList<PassageRef> &passages)
{
    QList<PassageRef> taken;
    for (const PassageRef &passage : passages) {
        // Only passages that were taken count towards the limit, so seven entries with one repeat
        // still give six. An empty input clears the selection.
        if (taken.size() >= AnalyzeQueryState::kMaxPassages) {
            break;
        }
        const bool held
            = std::any_of(taken.cbegin(), taken.cend(), [&](const PassageRef &each) { return analyzeSameVerses(each, passage); });
        if (!held) {
            taken.append(passage);
        }
    }
    store(m_state.copyWith(taken));
}

void AnalyzeQueryController::addPassage(const PassageRef &passage)
{
    if (m_state.passages.size() >= AnalyzeQueryState::kMaxPassages || holds(passage)) {
        return;
    }
    store(m_state.copyWith(m_state.passages + QList<PassageRef>{passage}));
}

void AnalyzeQueryController::replacePassage(int index, const PassageRef &passage)
{
    // The position being replaced is left out of the duplicate check, so a passage can be
    // exchanged for one covering the same verses, for example under another display name.
    if (index < 0 || index >= m_state.passages.size() || holds(passage, index)) {
        return;
    }
    QList<PassageRef> passages = m_state.passages;
    passages[index] = passage;
    store(m_state.copyWith(std::move(passages)));
}

void AnalyzeQueryController::removePassage(int index)
{
    if (index < 0 || index >= m_state.passages.size()) {
        return;
    }
    QList<PassageRef> passages = m_state.passages;
    passages.removeAt(index);
    store(m_state.copyWith(std::move(passages)));
}

void AnalyzeQueryController::makeAnchor(int index)
{
    if (index <= 0 || index >= m_state.passages.size()) {
        return;
    }
    // Works on a copy, and the others keep their order: with A, B, C, index 2 gives C, A, B.
    QList<PassageRef> rest = m_state.passages;
    const PassageRef moved = rest.takeAt(index);
    store(m_state.copyWith(QList<PassageRef>{moved} + rest));
}

bool AnalyzeQueryController::holds(const PassageRef &passage, int except) const
{
    for (qsizetype i = 0; i < m_state.passages.size(); ++i) {
        // The default `except` of -1 equals no position, so every passage is then compared.
        if (i != except && analyzeSameVerses(m_state.passages.at(i), passage)) {
            return true;
        }
    }
    return false;
}

void AnalyzeQueryController::setReferenceType(AnalyzeHub::ReferenceType type)
{
    store(m_state.copyWith(std::nullopt, type));
}

void AnalyzeQueryController::setWeightKind(WeightKind kind)
{
    store(m_state.copyWith(std::nullopt, std::nullopt, kind));
}
