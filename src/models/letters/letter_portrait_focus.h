#pragma once

#include <QList>
#include <QPointF>
#include <QString>

// Where an author's portrait is looked at: the point it is scaled about, as fractions of
// the portrait's box (0.5, 0.5 is the centre; 0.5, 0 the top centre), and the zoom.
struct LetterPortraitFocus
{
    QPointF anchor{0.5, 0.5};
    double zoom = 1.0;

    static LetterPortraitFocus centre() { return {}; }
    static LetterPortraitFocus topCentre(double zoom) { return {QPointF(0.5, 0.0), zoom}; }
    bool isZoomed() const { return zoom != 1.0; }

    friend bool operator==(const LetterPortraitFocus &, const LetterPortraitFocus &) = default;
};

// One entry of the content table: a lower-case fragment of a writer's name (or of the
// portrait's reference) and how that writer's portrait is framed.
struct LetterPortraitFocusFragment
{
    QString fragment;
    LetterPortraitFocus focus;
};

// The content table the app ships: empty, so every portrait is framed whole (centre, 1.0).
// A writer whose portrait shows only its upper part enlarged joins it with top centre and
// 3.1.
const QList<LetterPortraitFocusFragment> &letterPortraitFocusFragments();

// The framing of the first entry of `fragments` whose fragment the lower-cased `name`
// contains; centre and 1.0 when none does.
LetterPortraitFocus letterPortraitFocus(const QString &name, const QList<LetterPortraitFocusFragment> &fragments);
// Over the table in use (the shipped one unless a test replaced it).
LetterPortraitFocus letterPortraitFocus(const QString &name);

// Replaces the table in use for a scope (tests) and puts the earlier one back after it.
class ScopedLetterPortraitFocusFragments
{
public:
    explicit ScopedLetterPortraitFocusFragments(QList<LetterPortraitFocusFragment> fragments);
    ~ScopedLetterPortraitFocusFragments();
    ScopedLetterPortraitFocusFragments(const ScopedLetterPortraitFocusFragments &) = delete;
    ScopedLetterPortraitFocusFragments &operator=(const ScopedLetterPortraitFocusFragments &) = delete;

private:
    QList<LetterPortraitFocusFragment> m_previous;
};
