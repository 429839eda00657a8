#pragma once

#include "features/bible/application/word_study/word_token_gestures.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>

class TickerProvider;
struct InteractiveVerseToken;

// The reader's pressed word as its rows paint it. A word looks pressed a moment after the
// finger goes down and long-pressed later still, while the row under the finger has to
// stay the one it is (building it again in the middle of a press is what ended presses).
// So the rows ask here for each word's look as they paint, and a change repaints only the
// rows of the verses it touches. A word's box (background and border) eases to a new look
// over 110 ms, also when its row was built again in the meantime.
class WordPressLooks : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTransition{WordTokenLook::kTransitionMs};

    struct Box
    {
        QColor background;
        QColor border;
        bool operator==(const Box &) const = default;
    };

    explicit WordPressLooks(TickerProvider &ticker, QObject *parent = nullptr);
    ~WordPressLooks() override;

    void setPressedWord(const std::optional<QString> &wordId, bool longPress);
    const std::optional<QString> &pressedWordId() const { return m_pressed; }
    bool longPress() const { return m_longPress; }

    // A word token's look now: what its build knew with the pressed word of now. None for
    // a token that is not a word.
    std::optional<WordTokenLook> lookOf(const InteractiveVerseToken &token) const;
    // The box word `wordId` shows now for `look`: a change of look eases over from the box
    // it showed (a word never seen showed none). Transparent without a border: nothing.
    Box boxOf(const QString &wordId, const WordTokenLook &look);
    // New content on screen: its words ease from nothing.
    void clear();

    static QString verseIdOf(const QString &wordId);

Q_SIGNALS:
    // The words of the verse look different now; the rows showing it repaint.
    void verseChanged(const QString &verseId);

private:
    struct Transition;
    Box current(const Transition &transition) const;
    void start(const QString &wordId, Transition &transition);

    TickerProvider &m_ticker;
    std::optional<QString> m_pressed;
    bool m_longPress = false;
    std::unordered_map<QString, std::unique_ptr<Transition>> m_boxes;
    // Set while a transition starts inside a paint: the start itself repaints nothing.
    bool m_starting = false;
};
