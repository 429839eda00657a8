#pragma once

#include "services/bible/bible_reference_parser.h"
#include "utils/color.h"

#include <QList>
#include <QString>

#include <optional>

// The one clean-up of lexicon-style markup (lexicon definitions, dictionary entries,
// encyclopedia articles): inline <b>, <i>, <br/> and <ref> tags, character references,
// lines indented with underscores, Greek cross-references in braces, a trailing source
// mark and stray spaces. Everything here is a pure text function; what is shown as styled
// text comes only from these runs, never from the markup handed to a rich-text engine.

// The parenthesis depth of one rendered text, carried from run to run so that an aside
// opened in one piece continues into the next. Never below 0.
struct LexiconAsideDepth
{
    int value = 0;
};

// The look of a run of lexicon text. Sizes are logical pixels.
struct LexiconTextStyle
{
    Color color;
    // None: the view's default size (14).
    std::optional<double> size = {};
    int weight = 400;
    bool italic = false;
    // Line height as a multiple of the font's, none for the font's own.
    std::optional<double> height = {};

    static constexpr double kDefaultSize = 14;
    double sizeOrDefault() const { return size.value_or(kDefaultSize); }
    bool operator==(const LexiconTextStyle &) const = default;
};

// A piece of text in one style.
struct LexiconStyledRun
{
    QString text;
    LexiconTextStyle style;
    bool operator==(const LexiconStyledRun &) const = default;
};

// Markup with its line breaks as "\n", one trailing "(QZ)"/"(XJ)" source mark of the whole
// text removed, every line tidied (Greek cross-references unbraced, spaces moved out of
// tags and from before punctuation, runs of spaces joined), blank lines at either end
// dropped and runs of them joined into one. Inline tags stay.
QString normalizeLexiconHtml(const QString &text);

// "&amp;", "&lt;", "&gt;", "&quot;", "&#39;", "&apos;", "&nbsp;" (as a plain space), then
// decimal and hexadecimal references, each a pass of its own in that order, so
// "&amp;lt;" ends as "<". Other named references stay as written, and so does a numeric
// one that names no character (0, a surrogate, above U+10FFFF, too long to be a number).
QString decodeLexiconEntities(const QString &text);

// One line of plain text: normalised, reference and other tags removed, then entities
// decoded (so an escaped "&lt;b&gt;" stays the visible text "<b>"), line indents dropped,
// white space collapsed and trimmed.
QString lexiconPlainText(const QString &markup);

// The same text with its line breaks kept: every line without its indent and trimmed.
QString lexiconPlainLines(const QString &markup);

// A Bible reference inside a text, in code units.
struct LexiconVerseCitation
{
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const LexiconVerseCitation &) const = default;
};

// The Bible references of `text`, as lexiconCitationSpans dims them.
QList<LexiconVerseCitation> lexiconVerseCitations(const QString &text);

// The verse a reference of a lexicon names, its first one ("1 Co 14:9, 19" gives 14:9):
// the Greek lexicons' abbreviations ("Jo 13:35", "I Jo 2:5", "III Ki 8:1" for 1 Kings),
// else a book name the reader knows ("Gen. 1:1"); none for a book outside the canon, the
// Septuagint's Psalms and Jeremiah (numbered apart), or anything else.
std::optional<ParsedBibleReference> lexiconCitationVerse(const QString &citation);

// `text` split into runs in `base` and `dimmed`: Bible references, attestation tags
// ("[LXX+NT]") and parenthesised asides are dimmed. Counts code units; an aside open at the
// end (or opened in an earlier call through the same `depth`) stays open in `depth`. The
// runs' texts together are `text`.
QList<LexiconStyledRun> lexiconCitationSpans(
    const QString &text, const LexiconTextStyle &base, const LexiconTextStyle &dimmed, LexiconAsideDepth &depth);
