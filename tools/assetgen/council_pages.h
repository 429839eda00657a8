#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The two shapes the councils' texts are staged in: the edition's HTML pages (one page of
// the printed volume each, as the CCEL mirror gave them) and the line edition (a council's
// texts as one numbered sentence a line, "**[chapter:line]** text", a chapter per document
// or canon). Both readers stop the run on input they cannot read, naming the file.

struct CouncilPageBlock
{
    enum class Kind {
        heading, // the edition's own headings ("Canon I.", "Notes.")
        paragraph,
    };
    Kind kind = Kind::paragraph;
    QString text; // tags, footnote markers and entities gone, white space collapsed

    bool operator==(const CouncilPageBlock &) const = default;
};

struct CouncilPage
{
    QString heading; // the page's title (its H2), footnote markers removed
    QString editionPage; // the edition page it mirrors, "www.ccel.org/fathers2/NPNF2-14/Npnf2-14-13.htm"
    QList<CouncilPageBlock> blocks; // what follows the title, in page order
    int footnotes = 0; // the notes at the foot of the page, which are left out
    int greekConverted = 0; // Greek runs written in Unicode Greek
    QStringList greekLeftOut; // Greek runs the SPIonic table cannot read, as the page types them
};

namespace CouncilPages {

// Reads one page. Greek set in the SPIonic font becomes Unicode Greek; a run the table
// cannot read is replaced by "[Greek]". Stops the run ("<path>: ...") when the page has no
// title, does not say which edition page it mirrors, or holds a paragraph that does not close.
CouncilPage readPage(const QString &path, const QByteArray &html);

struct LineChapter
{
    int number = 0;
    QStringList lines;
};

// The chapters of a line-edition file in their order. Stops the run ("<path>: line N: ...")
// on a line that is neither a numbered sentence, a "# " title nor blank, and on chapter or
// line numbers that do not run on from the ones before.
QList<LineChapter> readLineEdition(const QString &path, const QByteArray &markdown);

// "Canon XIV." and "Canon XIV" give 14; 0 for anything else.
int canonNumberOf(const QString &heading);
// 14 gives "XIV"; numbers from 1 to 3999.
QString romanNumeral(int number);

} // namespace CouncilPages
