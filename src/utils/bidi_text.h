#pragma once

#include <QString>
#include <Qt>

// Text that sets words of a right-to-left script inside a sentence ("אָנֹכִי · ʼânôkîy means
// I."): each run of right-to-left words is wrapped in FIRST STRONG ISOLATE and POP
// DIRECTIONAL ISOLATE, so that the line takes its direction from its first strong
// character outside them (the sentence's own language) and each such word is laid out in
// a run of its own, its neighbours' punctuation staying where the sentence put it. A run
// spans from a right-to-left letter to the last one before the next left-to-right letter,
// with the marks that follow it; text without a left-to-right letter outside those runs
// (a Hebrew line) is answered as it is. Isolates already in the text are left alone.
QString isolateRightToLeftRuns(const QString &text);

// The direction of a line of `text` (as isolateRightToLeftRuns gives it): its first strong
// character's outside any isolate, left to right when it has none. A rich-text block takes
// its direction from its first strong character, isolated or not, so a view sets this one.
Qt::LayoutDirection lineDirectionOf(const QString &text);
