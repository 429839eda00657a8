/*
 * Chooses the framing of a portrait by searching a table of name fragments, where the order of
 * entries decides between several matches. The one-argument lookup reads a process-wide table that
 * starts as a copy of the shipped one. The scoped class swaps that table and restores what it
 * found, so nested scopes must end in reverse order.
 */
#include "models/letters/letter_portrait_focus.h"

#include <utility>

namespace {

QList<LetterPortraitFocusFragment> &fragmentsInUse()
{
    static QList<LetterPortraitFocusFragment> fragments = letterPortraitFocusFragments();
    return fragments;
}

} // namespace

const QList<LetterPortraitFocusFragment> &letterPortraitFocusFragments()
{
    // No portrait ships with the letters yet, so no writer needs a framing of their own.
    static const QList<LetterPortraitFocusFragment> fragments;
    return fragments;
}

LetterPortraitFocus letterPortraitFocus(const QString &name, const QList<LetterPortraitFocusFragment> &fragments)
{
    if (fragments.isEmpty()) {
        return LetterPortraitFocus::centre();
    }
    const QString lower = name.toLower();
    for (const LetterPortraitFocusFragment &entry : fragments) {
        // An empty fragment is skipped because every name contains it. Only the name is
        // lower-cased, so a fragment with a capital never matches.
        if (!entry.fragment.isEmpty() && lower.contains(entry.fragment)) {
            return entry.focus;
        }
    }
    return LetterPortraitFocus::centre();
}

LetterPortraitFocus letterPortraitFocus(const QString &name)
{
    return letterPortraitFocus(name, fragmentsInUse());
}

ScopedLetterPortraitFocusFragments::ScopedLetterPortraitFocusFragments(QList<LetterPortraitFocusFragment> fragments)
    : m_previous(std::exchange(fragmentsInUse(), std::move(fragments)))
{ }

ScopedLetterPortraitFocusFragments::~ScopedLetterPortraitFocusFragments()
{
    fragmentsInUse() = std::move(m_previous);
}
