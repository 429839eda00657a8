#pragma once

#include "features/living_scene/application/keyword_reveal_style.h"
#include "features/living_scene/application/original_word.h"

#include <QWidget>

#include <memory>

class AnimationController;
class TickerProvider;

// The card that rises under an answered trivia question: whether the pick was right with
// the verse's reference, then the verse's Hebrew or Greek word, its transliteration and
// meaning, and its echo when it has one. It fades in while rising 8 px over 700 ms the
// first time it is shown (at once when the desktop asks for no animations). Every text is
// painted as plain text. For a screen reader it is one node, the word's label.
class KeywordReveal : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEntranceMs = 700;

    KeywordReveal(OriginalWord word, QString reference, bool correct, QString answerLetter, bool onScene = false, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
    ~KeywordReveal() override;

    QString header() const;
    QString transliterationLine() const;
    std::optional<QString> echoLine() const;
    KeywordRevealStyle style() const;
    KeywordRevealColors colors() const;
    const OriginalWord &word() const { return m_word; }
    // The lemma's face and direction.
    QFont lemmaFont() const;
    Qt::LayoutDirection lemmaDirection() const;
    // The entrance, 0 before it began and 1 when done.
    double entrance() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int contentHeight() const;

    OriginalWord m_word;
    QString m_reference;
    bool m_correct;
    QString m_answerLetter;
    bool m_onScene;
    std::unique_ptr<AnimationController> m_entrance;
    bool m_started = false;
};
