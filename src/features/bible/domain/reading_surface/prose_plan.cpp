/*
 * Cuts a chapter's verses into consecutive half-open blocks and estimates text capacity beside a
 * drop cap. planProseBlocks walks the verses once; each cut stores the open block with its pending
 * lead-in, and the lead-in set afterwards belongs to the next block. closesSentence decides where
 * a long block may end when no paragraph start is given.
 */
#include "features/bible/domain/reading_surface/prose_plan.h"

#include "features/bible/domain/reading_surface/reader_screen_metrics.h"

#include <cmath>

namespace {

constexpr int kSentenceBlockVerses = 12;

bool isClosingMark(QChar c)
{
    switch (c.unicode()) {
    case u'"':
    case u'\'':
    case 0x201D:
    case 0x2019:
    case u')':
    case 0x00BB:
    case 0x203A:
    case u']':
        return true;
    default:
        return false;
    }
}

} // namespace

ProseLeadIn ProseLeadIn::ofTitle(const QString &title)
{
    ProseLeadIn lead;
    lead.kind = Kind::title;
    lead.title = title;
    return lead;
}

ProseLeadIn ProseLeadIn::ofEra(const BibleEra &era)
{
    ProseLeadIn lead;
    lead.kind = Kind::era;
    lead.era = era;
    return lead;
}

ProseLeadIn ProseLeadIn::ofPericope(const Pericope &pericope)
{
    ProseLeadIn lead;
    lead.kind = Kind::pericope;
    lead.pericope = pericope;
    return lead;
}

ProseLeadIn ProseLeadIn::ofPlates(const QList<PlateEntry> &plates, bool expanded)
{
    ProseLeadIn lead;
    lead.kind = Kind::plates;
    lead.plates = plates;
    lead.expanded = expanded;
    return lead;
}

// Has to match the form of the keys in `eraOpenings`, which planProseBlocks looks up with it.
QString pericopeStartKey(const Pericope &pericope)
{
    return pericope.book + QLatin1Char('|') + QString::number(pericope.startChapter) + QLatin1Char('|')
        + QString::number(pericope.startVerse);
}

QList<ProseBlock> planProseBlocks(const ProsePlanInput &input)
{
    QList<ProseBlock> blocks;
    int start = 0;
    std::optional<ProseLeadIn> lead;
    // Takes the lead-in pending at the moment of the call, so callers close first and set `lead`
    // afterwards. Closing twice at one verse yields an empty block that carries a lead-in alone,
    // as when an era comes before a passage heading.
    auto close = [&](int at) {
        blocks.append(ProseBlock{start, at, lead});
        start = at;
    };
    long long characters = 0;
    const int count = int(input.verses.size());
    for (int i = 0; i < count; ++i) {
        const ProsePlanVerse &verse = input.verses[i];
        if (i > 0 && verse.title) {
            close(i);
            lead = ProseLeadIn::ofTitle(*verse.title);
        }
        // False at the first verse, and where a title or the previous verse's plates have just
        // cut, so no passage heading is added there.
        if (start < i) {
            if (auto found = input.pericopes.constFind(verse.number); found != input.pericopes.constEnd()) {
                // The era that opens at this verse, which need not be the era of the passage
                // whose heading shows there when two passages start at one verse.
                if (auto opening = input.eraOpenings.constFind(pericopeStartKey(*found)); opening != input.eraOpenings.constEnd()) {
                    if (auto era = input.eras.constFind(*opening); era != input.eras.constEnd()) {
                        close(i);
                        lead = ProseLeadIn::ofEra(*era);
                    }
                }
                close(i);
                lead = ProseLeadIn::ofPericope(*found);
            }
        }
        // `hold` delays only the first paragraph cut: `characters` runs from the chapter's start,
        // and once any cut has been made `start > 0` suffices.
        if (start < i && (start > 0 || characters >= input.hold)) {
            const bool sidecar = input.isParagraphStart && input.isParagraphStart(verse.number);
            // Without a paragraph start, a block of 12 verses ends at the first verse that closes
            // a sentence, and grows until one does.
            if (sidecar || (i - start >= kSentenceBlockVerses && closesSentence(input.verses[i - 1].text))) {
                close(i);
                lead.reset();
            }
        }
        if (input.plates && !(verse.blank && !(input.dropCap && i == 0))) {
            if (const std::optional<ProsePlates> plates = input.plates(verse.number); plates && !plates->entries.isEmpty()) {
                // Plates follow their verse, so they lead the block starting at i + 1; after the
                // last verse the final close still emits them in an empty block.
                close(i + 1);
                lead = ProseLeadIn::ofPlates(plates->entries, plates->expanded);
            }
        }
        characters += verse.text.size() + 1;
    }
    // Runs for empty input too, which gives a single block from 0 to 0.
    close(count);
    return blocks;
}

// Strips trailing spaces, then closing marks, so a text ending in a full stop and a quotation mark
// counts.
bool closesSentence(const QString &text)
{
    qsizetype at = text.size() - 1;
    while (at >= 0 && text[at].isSpace()) {
        --at;
    }
    while (at >= 0 && isClosingMark(text[at])) {
        --at;
    }
    if (at < 0) {
        return false;
    }
    const QChar c = text[at];
    return c == u'.' || c == u'?' || c == u'!';
}

int dropCapOpeningHoldChars(int chapter, double width, bool desktop, double textSize, double lineHeight)
{
    const double s = textSize > 0.0 ? textSize : 17.0;
    const double h = lineHeight > 0.0 ? lineHeight : 1.55;
    const int digits = int(QString::number(std::abs(chapter)).size());
    const double usable = readerColumnWidth(width - 48.0, desktop, s);
    const double beside = usable - (digits * 0.55 * s * h * 2.0 + 12.0);
    if (!(beside > 0.0)) {
        return 0;
    }
    // With a 350 column, one digit, size 17 and line height 1.55, `beside` is about 309 and the
    // result 79.
    return int(std::lround(beside * 2.0 / (0.46 * s)));
}
