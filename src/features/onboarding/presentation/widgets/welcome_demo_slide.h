#pragma once

#include "features/onboarding/domain/reader_demo_content.h"
#include "shared/widgets/press_bounce.h"

#include <QWidget>

#include <functional>

class AnimatedHeightBox;
class AnimationController;
class TapDemoLexiconPanel;
class TapDemoVerseTabs;
class TickerProvider;

// One word of the verse: italic, underlined when it has an entry (bolder when selected),
// over a highlight that fades to the primary tint in 120 ms when selected. The whole
// padded box takes taps.
class _VerseWord : public PressableBase
{
    Q_OBJECT

public:
    _VerseWord(
        DemoVerseToken token, bool selected, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const DemoVerseToken &token() const { return m_token; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    // 0..1 of the highlight shown now.
    double highlight() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DemoVerseToken m_token;
    bool m_selected;
    AnimationController *m_highlight;
};

// John 3:16 in a card: the notes glyph, "JOHN 3:16", the verse as tappable words (tinted
// as a whole in verse mode) and the verse's four topics.
class DemoVerseCard : public QWidget
{
    Q_OBJECT

public:
    DemoVerseCard(
        std::function<void(QString)> onWord, std::function<void()> onVerse, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // Verse mode tints the verse and selects no word; word mode selects `key`'s tokens.
    void setState(bool verseMode, const std::optional<QString> &selectedKey);
    bool verseMode() const { return m_verseMode; }
    const QList<_VerseWord *> &words() const { return m_words; }
    QWidget *verseBox() const { return m_verseBox; }

private:
    QWidget *_verseWrap(TickerProvider *ticker);

    std::function<void(QString)> m_onWord;
    std::function<void()> m_onVerse;
    bool m_verseMode = false;
    QList<_VerseWord *> m_words;
    QWidget *m_verseBox = nullptr;
};

// "Word" and "Verse" in a rounded pill, each with its icon; the active segment takes no
// taps. (The word-study sheet has a plainer toggle of its own.)
class DemoWordVerseToggle : public QWidget
{
    Q_OBJECT

public:
    DemoWordVerseToggle(std::function<void()> onWord, std::function<void()> onVerse, QWidget *parent = nullptr);

    void setScope(WordVerseScope scope);
    WordVerseScope scope() const { return m_scope; }
    QWidget *wordSegment() const { return m_word; }
    QWidget *verseSegment() const { return m_verse; }

private:
    QWidget *_segment(const QString &label, const QString &icon, bool active, std::function<void()> onTap);
    void rebuild();

    std::function<void()> m_onWord;
    std::function<void()> m_onVerse;
    WordVerseScope m_scope = WordVerseScope::word;
    QWidget *m_word = nullptr;
    QWidget *m_verse = nullptr;
};

// The lexicon panel of one entry in a card with a primary border.
class DemoLexiconCallout : public QWidget
{
    Q_OBJECT

public:
    explicit DemoLexiconCallout(const DemoLexEntry &entry, QWidget *parent = nullptr);

    TapDemoLexiconPanel *panel() const { return m_panel; }

private:
    TapDemoLexiconPanel *m_panel;
};

// "Everything connects": a working model of the reader over John 3:16. Tapping an
// underlined word opens its lexicon entry; another word, or "Verse", shows the verse's
// nine sources. Nothing runs by itself and nothing touches the user's data.
class WelcomeDemoSlide : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeDemoSlide(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const DemoScopeState &state() const { return m_state; }
    void _selectWord(const QString &key);
    void showVerse();
    void showWord();

    DemoVerseCard *card() const { return m_card; }
    DemoWordVerseToggle *toggle() const { return m_toggle; }
    AnimatedHeightBox *panelBox() const { return m_panelBox; }
    // Each null in the other mode.
    DemoLexiconCallout *callout() const;
    TapDemoVerseTabs *verseTabs() const;

private:
    void apply(const DemoScopeState &state, bool force = false);

    TickerProvider *m_ticker;
    DemoScopeState m_state;
    DemoVerseCard *m_card;
    DemoWordVerseToggle *m_toggle;
    AnimatedHeightBox *m_panelBox;
};
