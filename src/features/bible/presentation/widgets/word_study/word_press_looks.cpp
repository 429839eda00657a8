/*
 * Keeps the pressed word and eases each word's box between looks as the rows paint.
 * setPressedWord() stores the press and announces the verses it touches; their repaint asks
 * lookOf() and boxOf(), and boxOf() starts a transition when the wanted box differs from the last
 * target. Each step of that animation announces the verse again, so the next paint picks up the
 * next value. m_boxes holds a transition only for words that show a box or are easing out of one.
 */
#include "features/bible/presentation/widgets/word_study/word_press_looks.h"

#include "features/bible/application/reading_surface/interactive_verse_plan.h"
#include "shared/platform/motion_policy.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <cmath>

struct WordPressLooks::Transition
{
    Box from;
    Box to;
    std::unique_ptr<AnimationController> progress;
};

namespace {

bool isClear(const WordPressLooks::Box &box)
{
    return box.background.alpha() == 0 && box.border.alpha() == 0;
}

// From or to nothing only the alpha moves, so a fill never passes through black.
QColor mixColour(QColor from, QColor to, double t)
{
    // Halfway from transparent black to opaque red this gives red at half alpha, where mixing the
    // channels as they are would give a dark red.
    if (from.alpha() == 0) {
        from = to;
        from.setAlpha(0);
    } else if (to.alpha() == 0) {
        to = from;
        to.setAlpha(0);
    }
    return lerpQColor(from, to, t);
}

WordPressLooks::Box boxOfLook(const WordTokenLook &look)
{
    return {toQColor(look.background), look.border ? toQColor(*look.border) : QColor(0, 0, 0, 0)};
}

} // namespace

WordPressLooks::WordPressLooks(TickerProvider &ticker, QObject *parent)
    : QObject(parent)
    , m_ticker(ticker)
{ }

WordPressLooks::~WordPressLooks() = default;

QString WordPressLooks::verseIdOf(const QString &wordId)
{
    // The last bar ends the verse's part: "a|3" gives "a" and "a|b|3" gives "a|b". An id without a
    // bar is answered whole.
    const qsizetype bar = wordId.lastIndexOf(QLatin1Char('|'));
    return bar < 0 ? wordId : wordId.left(bar);
}

void WordPressLooks::setPressedWord(const std::optional<QString> &wordId, bool longPress)
{
    // Without a word there is no long press, so the flag is dropped before the comparison and
    // cannot pass for a change.
    longPress = longPress && wordId.has_value();
    if (wordId == m_pressed && longPress == m_longPress) {
        return;
    }
    // Both members are set before any signal goes out, so a slot that asks lookOf() already sees
    // the new press.
    const std::optional<QString> before = std::exchange(m_pressed, wordId);
    m_longPress = longPress;
    if (before) {
        Q_EMIT verseChanged(verseIdOf(*before));
    }
    // From "a|1" to "a|2" only "a" is announced, once; from "a|1" to "b|2" first "a", then "b".
    if (m_pressed && (!before || verseIdOf(*before) != verseIdOf(*m_pressed))) {
        Q_EMIT verseChanged(verseIdOf(*m_pressed));
    }
}

std::optional<WordTokenLook> WordPressLooks::lookOf(const InteractiveVerseToken &token) const
{
    if (!token.lookInputs || !token.keyId) {
        return token.look;
    }
    return pressedWordTokenLook(*token.lookInputs, *token.keyId, m_pressed, m_longPress);
}

WordPressLooks::Box WordPressLooks::current(const Transition &transition) const
{
    if (!transition.progress) {
        return transition.to;
    }
    const double t = transition.progress->value();
    return {mixColour(transition.from.background, transition.to.background, t), mixColour(transition.from.border, transition.to.border, t)};
}

void WordPressLooks::start(const QString &wordId, Transition &transition)
{
    // With animations off the box jumps: without a controller current() answers the target.
    if (!MotionPolicy::animationsEnabled()) {
        transition.progress.reset();
        transition.from = transition.to;
        return;
    }
    m_starting = true;
    if (!transition.progress) {
        transition.progress = std::make_unique<AnimationController>(m_ticker, kTransition);
        QObject::connect(transition.progress.get(), &AnimationController::valueChanged, this, [this, verse = verseIdOf(wordId)](double) {
            if (!m_starting) {
                Q_EMIT verseChanged(verse);
            }
        });
    }
    transition.progress->setValue(0.0);
    transition.progress->animateTo(1.0, kTransition, Curves::easeOut());
    m_starting = false;
}

WordPressLooks::Box WordPressLooks::boxOf(const QString &wordId, const WordTokenLook &look)
{
    const Box target = boxOfLook(look);
    auto found = m_boxes.find(wordId);
    if (found == m_boxes.end()) {
        // A word without a box gets no entry, so plain words cost no memory.
        if (isClear(target)) {
            return target;
        }
        auto transition = std::make_unique<Transition>();
        transition->from = Box{QColor(0, 0, 0, 0), QColor(0, 0, 0, 0)};
        transition->to = target;
        found = m_boxes.emplace(wordId, std::move(transition)).first;
        start(wordId, *found->second);
        return current(*found->second);
    }
    Transition &transition = *found->second;
    if (transition.to != target) {
        // Taken before `to` is overwritten, because current() mixes towards it. A change halfway
        // through an ease goes on from the half-mixed box instead of jumping.
        transition.from = current(transition);
        transition.to = target;
        start(wordId, transition);
        return current(transition);
    }
    const bool settled = !transition.progress || transition.progress->isCompleted();
    if (settled && isClear(target)) {
        // Back to nothing: the word needs no memory until it shows a box again.
        m_boxes.erase(found);
        return target;
    }
    return current(transition);
}

void WordPressLooks::clear()
{
    m_boxes.clear();
}
