/*
 * Runs the colour-matching game as a state machine without any drawing. A tap on a swatch sets the
 * pick, a tap on a label turns the pick into an assignment, and the assignment that fills the last
 * open sense runs the check. The check moves right answers into the locked set and empties the
 * assignments, so play goes in rounds until every sense is locked. The link parser at the end
 * turns a route's query into the values that name a board.
 */
#include "features/devotional/application/devotional_synthesis_game_rules.h"

#include "features/devotional/domain/leading_verse.h"
#include "shared/state/interpretive_sense_color.h"
#include "utils/seeded_random.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace {

// Colours are matched by their packed ARGB value throughout the game, in picks, used colours and
// checks alike.
bool sameColor(Color a, Color b)
{
    return a.toArgb() == b.toArgb();
}

} // namespace

// The palette is built from the member, because the parameter has already been moved from. This
// needs `_senses` to stay declared before `_palette`.
DevotionalSynthesisGameState::DevotionalSynthesisGameState(QList<DevotionalSenseItem> senses, const QString &passageRef)
    : _senses(std::move(senses))
    , _palette(paletteFor(_senses, passageRef))
{ }

Color DevotionalSynthesisGameState::senseColor(const DevotionalSenseItem &sense)
{
    return interpretiveSenseColor(sense.key);
}

// One entry per sense, so the palette is as long as the board. The seed comes from the reference
// alone: reopening a passage with the same senses gives the same order.
QList<Color> DevotionalSynthesisGameState::paletteFor(const QList<DevotionalSenseItem> &senses, const QString &passageRef)
{
    QList<Color> palette;
    palette.reserve(senses.size());
    for (const DevotionalSenseItem &sense : senses) {
        palette.append(senseColor(sense));
    }
    SeededRandom random(stableHash64(passageRef));
    seededShuffle(palette, random);
    return palette;
}

std::optional<Color> DevotionalSynthesisGameState::assignment(const QString &senseKey) const
{
    const auto found = m_assignments.constFind(senseKey);
    if (found == m_assignments.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

QList<Color> DevotionalSynthesisGameState::_usedColors() const
{
    QList<Color> used;
    // Locked senses contribute their own colour because the check has already removed their
    // assignments.
    for (const DevotionalSenseItem &sense : _senses) {
        if (m_locked.contains(sense.key)) {
            used.append(senseColor(sense));
        }
    }
    for (const Color &color : m_assignments) {
        used.append(color);
    }
    return used;
}

bool DevotionalSynthesisGameState::isUsed(Color color) const
{
    const QList<Color> used = _usedColors();
    return std::any_of(used.begin(), used.end(), [color](Color c) { return sameColor(c, color); });
}

bool DevotionalSynthesisGameState::_allAssigned() const
{
    return std::all_of(_senses.begin(), _senses.end(),
        [this](const DevotionalSenseItem &sense) { return m_locked.contains(sense.key) || m_assignments.contains(sense.key); });
}

// True for a board without senses as well, since nothing is left open.
bool DevotionalSynthesisGameState::isSolved() const
{
    return std::all_of(_senses.begin(), _senses.end(), [this](const DevotionalSenseItem &sense) { return m_locked.contains(sense.key); });
}

bool DevotionalSynthesisGameState::showsHint(bool hintWanted) const
{
    return hintWanted && m_checks > 1 && !isSolved();
}

void DevotionalSynthesisGameState::_tapSwatch(Color color)
{
    if (isUsed(color)) {
        return;
    }
    if (m_selected && sameColor(*m_selected, color)) {
        m_selected.reset();
    } else {
        m_selected = color;
    }
}

// Taking a colour back comes before placing one. With a colour picked, a tap on an assigned sense
// just frees that sense and keeps the pick; a second tap then places it.
std::optional<DevotionalSynthesisGameState::Outcome> DevotionalSynthesisGameState::_tapLabel(const QString &senseKey)
{
    if (m_locked.contains(senseKey) || !senseFor(senseKey)) {
        return std::nullopt;
    }
    if (m_assignments.remove(senseKey) > 0) {
        return std::nullopt;
    }
    if (m_selected) {
        return _assign(senseKey, *m_selected);
    }
    return std::nullopt;
}

// Does not ask `isUsed`: on the tap path `_tapSwatch` has already refused used colours. An unknown
// key changes nothing.
std::optional<DevotionalSynthesisGameState::Outcome> DevotionalSynthesisGameState::_assign(const QString &senseKey, Color color)
{
    if (m_locked.contains(senseKey) || !senseFor(senseKey)) {
        return std::nullopt;
    }
    m_assignments.insert(senseKey, color);
    m_selected.reset();
    if (_allAssigned()) {
        return _check();
    }
    return std::nullopt;
}

DevotionalSynthesisGameState::Outcome DevotionalSynthesisGameState::_check()
{
    ++m_checks;
    int wrong = 0;
    for (const DevotionalSenseItem &sense : _senses) {
        if (m_locked.contains(sense.key)) {
            continue;
        }
        const std::optional<Color> placed = assignment(sense.key);
        if (placed && sameColor(*placed, senseColor(sense))) {
            m_locked.insert(sense.key);
        } else {
            ++wrong;
        }
        // Right or wrong, the placement goes. A right colour stays used through the lock, a wrong
        // one becomes free again.
        m_assignments.remove(sense.key);
    }
    Outcome outcome;
    if (wrong > 0) {
        // `wrong` is compared with the whole board, not the open senses. On a board of three with
        // one locked, two misses give "2 still misplaced…", not the all-wrong text.
        outcome.snack = wrong == _senses.size() ? kAllWrong : QString::number(wrong) + kSomeWrongTail;
    } else {
        outcome.solved = true;
    }
    return outcome;
}

// The pointer refers into `_senses`, so it must not outlive this object.
const DevotionalSenseItem *DevotionalSynthesisGameState::senseFor(const QString &key) const
{
    for (const DevotionalSenseItem &sense : _senses) {
        if (sense.key == key) {
            return &sense;
        }
    }
    return nullptr;
}

// Bad input never fails the parse: "chapter=3a" or an empty book leaves that field unset, and an
// unreadable level becomes 1. Only the exact text "1" turns `hard` on.
DevotionalSynthesisLink DevotionalSynthesisLink::parse(const QString &link)
{
    const QUrlQuery query(QUrl(link).query());
    auto value = [&query](const char *name) -> std::optional<QString> {
        const QString key = QString::fromLatin1(name);
        if (!query.hasQueryItem(key)) {
            return std::nullopt;
        }
        return query.queryItemValue(key, QUrl::FullyDecoded);
    };
    auto number = [](const std::optional<QString> &text) -> std::optional<int> {
        if (!text) {
            return std::nullopt;
        }
        bool ok = false;
        const int parsed = text->trimmed().toInt(&ok);
        return ok ? std::optional<int>(parsed) : std::nullopt;
    };
    DevotionalSynthesisLink parsed;
    if (std::optional<QString> book = value("book"); book && !book->isEmpty()) {
        parsed.book = std::move(book);
    }
    parsed.chapter = number(value("chapter"));
    parsed.verse = leadingVerseOf(value("verse"));
    parsed.level = number(value("level")).value_or(1);
    parsed.hard = value("hard") == QStringLiteral("1");
    return parsed;
}
