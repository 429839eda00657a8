#pragma once

#include "features/devotional/application/synthesis_board.h"
#include "utils/color.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// The interpretive-synthesis game as a plain value: the board's senses, the palette of
// their colours in an order seeded by the passage, what the user has placed and what the
// checks have locked. The widget paints it and plays the snack bar and the chime a check
// asks for.
class DevotionalSynthesisGameState
{
public:
    static inline const QString kAllWrong = QStringLiteral("Not quite — study the highlights and try again.");
    static inline const QString kSomeWrongTail = QStringLiteral(" still misplaced — the rest locked in!");
    static inline const QString kHint = QStringLiteral("Hint: the color behind the highlighted words is the sense's color.");

    // What a check found.
    struct Outcome
    {
        // The floating snack bar's text; none when every open sense was right.
        std::optional<QString> snack;
        bool solved = false;
    };

    DevotionalSynthesisGameState(QList<DevotionalSenseItem> senses, const QString &passageRef);

    // The sense's own colour: the interpretive colour table, grey for a key it lacks.
    static Color senseColor(const DevotionalSenseItem &sense);
    // The palette's colours for the passage: the senses' colours in sense order, shuffled
    // once by a generator seeded from a stable hash of the reference.
    static QList<Color> paletteFor(const QList<DevotionalSenseItem> &senses, const QString &passageRef);

    const QList<DevotionalSenseItem> &senses() const { return _senses; }
    const QList<Color> &palette() const { return _palette; }
    std::optional<Color> assignment(const QString &senseKey) const;
    bool isLocked(const QString &senseKey) const { return m_locked.contains(senseKey); }
    std::optional<Color> selectedColor() const { return m_selected; }
    int checks() const { return m_checks; }

    // The colours of the locked senses and every placed colour.
    QList<Color> _usedColors() const;
    bool isUsed(Color color) const;
    bool _allAssigned() const;
    bool isSolved() const;
    // Whether the hint line shows: asked for, from the second check on, until solved.
    bool showsHint(bool hintWanted) const;

    // Picks the swatch, or drops the pick when it was this one; a used colour is ignored.
    void _tapSwatch(Color color);
    // A locked sense ignores it; an assigned one hands its colour back; else the picked
    // colour goes on it. Returns the check that placing ran, if any.
    std::optional<Outcome> _tapLabel(const QString &senseKey);
    // Places the colour on the sense (a locked one refuses it) and clears the pick; once
    // every sense is locked or placed, checks at once.
    std::optional<Outcome> _assign(const QString &senseKey, Color color);
    // Locks every open sense that holds its own colour and hands every placed colour back.
    Outcome _check();

private:
    const DevotionalSenseItem *senseFor(const QString &key) const;

    QList<DevotionalSenseItem> _senses;
    QList<Color> _palette;
    QMap<QString, Color> m_assignments;
    QSet<QString> m_locked;
    std::optional<Color> m_selected;
    int m_checks = 0;
};

// What a synthesis link or route names: "/devotional/synthesis?book=john&chapter=3&verse=16
// &level=1&hard=1". A verse range plays its first verse; the level is 1 when absent.
struct DevotionalSynthesisLink
{
    std::optional<QString> book;
    std::optional<int> chapter;
    std::optional<int> verse;
    int level = 1;
    bool hard = false;

    bool isPlayable() const { return book.has_value() && chapter.has_value() && verse.has_value(); }

    static DevotionalSynthesisLink parse(const QString &link);
};
