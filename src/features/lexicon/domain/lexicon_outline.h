#pragma once

#include <QList>
#include <QString>

#include <optional>

// The sense outline of a lexicon definition: numbered and lettered senses, sub-senses, a
// one-line summary and stem headings in bold, recognised from the normalised lines of the
// text. A definition that is not an outline is shown as flowing text instead.

enum class LexiconOutlineKind { sense, summary, section };

struct LexiconOutlineItem
{
    // 0 at the left margin.
    int depth = 0;
    // The sense label without its closing punctuation ("1", "a", "(2", "1a"); empty for
    // unlabelled rows.
    QString marker;
    // The label's closing punctuation: ".", ")" or empty.
    QString suffix;
    // The row's markup, inline tags kept.
    QString text;
    LexiconOutlineKind kind = LexiconOutlineKind::sense;

    QString label() const { return marker.isEmpty() ? QString() : marker + suffix; }
    bool operator==(const LexiconOutlineItem &) const = default;
};

// One underscore-indented line read as a sense.
struct StepSenseMarker
{
    QString marker;
    QString suffix;
    // The marker style: a class ("num", "low", "rom", "up", "gk") with the marker's
    // punctuation, e.g. "num.", "(low)", "gk".
    QString levelKey;
    QString text;
    bool operator==(const StepSenseMarker &) const = default;
};

// The rows of `text` (raw definition markup) when it is an outline: at least two numbered
// senses or two section headings among at least two lines. Depths follow the order in
// which marker styles first appear (a section heading puts its senses one deeper), compound
// markers ("1a2)") count their parts, and an empty parent sense is folded into its
// children ("1." over "a." becomes "1a."). None when the text is not an outline.
std::optional<QList<LexiconOutlineItem>> parseLexiconOutline(const QString &text);

// Whether `line` opens with a run of underscores (a step-indented sense).
bool isStepIndentedLine(const QString &line);

// A step-indented line, its indent removed, read as "(a) text", "1. text" or "1 text";
// none when it opens with no marker.
std::optional<StepSenseMarker> parseStepSense(const QString &line);
