/*
 * Chooses which interpretive senses a passage's board shows, builds the preview from them, and
 * passes previews on to listeners by key. The choice repeats a greedy pick until each picked sense
 * has a highlight range in the passage text, so the preview lists no sense without a mark. The
 * fan-out remembers the latest preview of a key until it is settled, and replays it to listeners
 * who join late.
 */
#include "features/devotional/application/synthesis_board.h"

#include "features/study/application/highlight_ranges.h"
#include "shared/state/interpretive_sense_color.h"

namespace {

// One pass of the pick: candidates in order, excluded keys and taken colours skipped.
QList<DevotionalSenseItem> synthesisPickPass(const QList<DevotionalSenseItem> &candidates, const QSet<QString> &excluded)
{
    QList<DevotionalSenseItem> picked;
    QList<Color> colours;
    for (const DevotionalSenseItem &item : candidates) {
        if (picked.size() >= SynthesisBoard::kMaxSenses) {
            break;
        }
        if (excluded.contains(item.key)) {
            continue;
        }
        const Color colour = interpretiveSenseColor(item.key);
        // Two senses of one colour could not be told apart, so the earlier candidate wins. The
        // loser is only skipped, not excluded: it can return in a later pass if the winner drops
        // out.
        if (colours.contains(colour)) {
            continue;
        }
        colours.append(colour);
        picked.append(item);
    }
    return picked;
}

} // namespace

QList<DevotionalSenseItem> selectSynthesisBoardSenses(
    const QString &passageText, const InterpretiveWeight &weight, const std::optional<QString> &tradition)
{
    std::optional<QString> used;
    // A tradition the weight does not know falls back to the rows without one.
    if (tradition && weight.traditionKeys().contains(*tradition)) {
        used = tradition;
    }
    const QList<InterpretiveRow> rows = weight.rows(used);
    QList<DevotionalSenseItem> candidates;
    candidates.reserve(weight.senses.size());
    // Rows and senses are paired by position, so `rows` must keep the order of `senses`; that
    // order is also the priority of the pick.
    for (qsizetype i = 0; i < weight.senses.size() && i < rows.size(); ++i) {
        const InterpretiveRow &row = rows[i];
        candidates.append(DevotionalSenseItem{weight.senses[i].key, row.label, row.percent});
    }

    QSet<QString> excluded;
    while (true) {
        const QList<DevotionalSenseItem> picked = synthesisPickPass(candidates, excluded);
        // Visibility is worked out anew for each pick, as ranges depend on which highlights
        // compete. Say A and B share a colour and C has its own: the first pass picks A and C; if
        // A has no range it is excluded, and the next pass tries B and C.
        const QSet<QString> visible = synthesisVisibleSenses(passageText, picked, weight.highlights);
        bool allVisible = true;
        for (const DevotionalSenseItem &item : picked) {
            if (!visible.contains(item.key)) {
                excluded.insert(item.key);
                allVisible = false;
            }
        }
        // Every pass that does not return excludes at least one more key, so the loop ends;
        // with all keys excluded the pick is empty and trivially visible.
        if (allVisible) {
            return picked;
        }
    }
}

QList<ReferenceHighlight> synthesisBoardHighlights(const QList<DevotionalSenseItem> &items, const QList<PassageHighlight> &highlights)
{
    QSet<QString> keys;
    for (const DevotionalSenseItem &item : items) {
        keys.insert(item.key);
    }
    QList<ReferenceHighlight> board;
    // The result follows the order of `highlights`, not of `items`, and a sense with several
    // highlights keeps them all.
    for (const PassageHighlight &highlight : highlights) {
        if (keys.contains(highlight.sense)) {
            board.append(ReferenceHighlight{highlight.text, highlight.sense});
        }
    }
    return board;
}

QSet<QString> synthesisVisibleSenses(
    const QString &passageText, const QList<DevotionalSenseItem> &items, const QList<PassageHighlight> &highlights)
{
    QSet<QString> visible;
    // Uses the board's own highlights, so a sense counts as visible only if at least one range is
    // left to it after overlaps are carved.
    for (const HighlightRange &range : rwHighlightRanges(passageText, synthesisBoardHighlights(items, highlights), RwOverlap::carve)) {
        visible.insert(range.dim);
    }
    return visible;
}

SynthesisPreview buildSynthesisPreview(
    const InterpretiveWeight &weight, const QString &passageRef, const QString &passageText, const std::optional<QString> &tradition)
{
    QList<DevotionalSenseItem> senses = selectSynthesisBoardSenses(passageText, weight, tradition);
    QList<ReferenceHighlight> highlights = synthesisBoardHighlights(senses, weight.highlights);
    return SynthesisPreview{std::move(highlights), passageRef, passageText, std::move(senses)};
}

SynthesisPreviewFanout::SynthesisPreviewFanout()
    : m_listeners(std::make_shared<Listeners>())
{ }

quint64 SynthesisPreviewFanout::add(const QString &key, Callback callback)
{
    const quint64 id = ++m_listeners->nextId;
    // Registered before the replay, so a preview emitted from inside the callback reaches this
    // listener too. The id is returned only after the replay, so the callback cannot rely on it
    // yet.
    m_listeners->byKey[key].push_back(Listener{id, callback});
    const auto latest = m_listeners->latest.constFind(key);
    if (latest != m_listeners->latest.constEnd()) {
        // A copy: the callback may emit or settle the key.
        const SynthesisPreview preview = *latest;
        callback(preview);
    }
    return id;
}

void SynthesisPreviewFanout::emitPreview(const QString &key, const SynthesisPreview &preview)
{
    // Stored before the listeners are looked up, so a preview emitted while nobody listens still
    // reaches the next one added.
    m_listeners->latest.insert(key, preview);
    const auto found = m_listeners->byKey.find(key);
    if (found == m_listeners->byKey.end()) {
        return;
    }
    // Iterates over a copy because a callback may add or remove listeners. One removed during the
    // round is still called; one added gets this preview through the replay in `add` instead.
    const std::vector<Listener> listeners = found->second;
    for (const Listener &listener : listeners) {
        listener.callback(preview);
    }
}

void SynthesisPreviewFanout::settle(const QString &key)
{
    // Ends only the replay: listeners stay registered and hear later previews.
    m_listeners->latest.remove(key);
}

int SynthesisPreviewFanout::listenerCount(const QString &key) const
{
    const auto found = m_listeners->byKey.find(key);
    return found == m_listeners->byKey.end() ? 0 : int(found->second.size());
}

void SynthesisPreviewFanout::Listeners::remove(const QString &key, quint64 id)
{
    const auto found = byKey.find(key);
    if (found == byKey.end()) {
        return;
    }
    // An unknown id removes nothing, so removing twice does no harm. Dropping the emptied list
    // keeps keys without listeners from piling up.
    std::erase_if(found->second, [id](const Listener &listener) { return listener.id == id; });
    if (found->second.empty()) {
        byKey.erase(found);
    }
}
