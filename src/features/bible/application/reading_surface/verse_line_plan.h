#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <map>
#include <optional>

class BibleParagraphService;

// The line-start plan of a run of verse children, handed to the verse flows: child index
// → indent level (level 0 starts a line without indent), the width of one level, the
// hanging indent of wrapped lines and the extra start margin of a poetic flow. Compared by
// value, so a row rebuilt with the same plan lays out nothing again.
struct VerseLineStarts
{
    std::map<int, int> lineStarts;
    double levelIndent = 0.0;
    double indent = 0.0;
    double gutter = 0.0;

    bool isEmpty() const { return lineStarts.empty() && levelIndent == 0.0 && indent == 0.0 && gutter == 0.0; }
    bool operator==(const VerseLineStarts &) const = default;
};

// The five books whose poetry is the whole book: their lines keep the sidecar's levels and
// flow with a gutter.
bool isPoeticBook(const QString &bookId);

// One token of a verse as the reader's word handling sees it: a word is interactive, and
// `occurrence` counts the earlier words of the same verse with the same comparison form.
struct VerseInteractiveToken
{
    QString text;
    bool interactive = false;
    int occurrence = 0;

    bool operator==(const VerseInteractiveToken &) const = default;
};

// The verse cut by the shared token rule; Greek and Hebrew words compare in their ancient
// normal form, others on the Latin letter class.
QList<VerseInteractiveToken> tokenizeVerseText(const QString &text);

// What the chapter's poetry looks like to a flow.
struct FlowLinesContext
{
    bool poetryLinesOn = false;
    // The run flows as a paragraph (prose blocks); verse tiles are not flowing.
    bool flowing = false;
    // The deepest line level of the chapter in the sidecar.
    int deepestLevel = 0;
    bool completeLines = false;
    QString bookId;
    // One indent level: 1.4 × the verse text size.
    double unit = 0.0;
};

// The flow's line starts from a run's map (none or empty when the run has none): {0: 0}
// then the run's starts, wrapped lines indented one unit (two when the chapter goes to
// level 2), a one-unit gutter only for poetic flowing runs. None for a run that is not
// poetic and has no starts.
std::optional<VerseLineStarts> verseFlowLines(const std::optional<QMap<int, int>> &starts, const FlowLinesContext &context);

// 1.4 × the verse text size (17 when none is given).
double verseLineIndent(double textSize);

// Token index → level for one verse: empty with poetry lines off or for a verse without
// lines; none when the sidecar's lines of the chapter are incomplete (never a partial
// layout). Outside the poetic books every indented line goes one level deeper.
std::optional<QMap<int, int>> verseLineStarts(const BibleParagraphService &paragraphs, bool poetryLinesOn, const QString &bookId,
    int chapter, const QString &translationId, int verse, const QString &text);

// The verse's note, trimmed, when it has one; else "This translation does not include
// verse N.".
QString omittedVerseWording(int verse, const std::optional<QString> &note);
