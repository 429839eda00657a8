/*
 * Words the two notices under a word's dossier and shapes the senses of a conflated entry into
 * rows. senseRows combines the others: it labels the primary sense with primarySenseLine and runs
 * each secondary sense's references through referenceSummary.
 */
#include "features/lexicon/domain/lexeme_notice_texts.h"

namespace LexemeNoticeTexts {

namespace {

constexpr int kReferencesListed = 4;

} // namespace

QString senseHeading()
{
    return QStringLiteral("One number, more than one word");
}

QString senseExplanation()
{
    return QStringLiteral("Strong's numbers are a 19th-century index, not a lexicon. This one covers senses a modern lexicon keeps apart, "
                          "so every count and chart on this page adds them together.");
}

QString primarySenseLine()
{
    return QStringLiteral("the sense in most places");
}

QString referenceSummary(const QStringList &refs)
{
    // Four references are still listed in full; six become the first four "and 2 more". An empty
    // list joins to an empty string, which leaves the row's second line blank.
    if (refs.size() <= kReferencesListed) {
        return refs.join(QStringLiteral(", "));
    }
    return QStringLiteral("%1 and %2 more")
        .arg(refs.mid(0, kReferencesListed).join(QStringLiteral(", ")))
        .arg(refs.size() - kReferencesListed);
}

QList<SenseRow> senseRows(const LexemeCopyEntry &entry)
{
    QList<SenseRow> rows;
    // An empty result is how an entry with nothing to tell apart is reported.
    if (!entry.isConflated()) {
        return rows;
    }
    // The primary sense goes in first when there is one; otherwise the rows begin with the
    // secondary senses.
    if (const std::optional<LexemeSense> primary = entry.primarySense()) {
        rows.append({primary->gloss, primarySenseLine(), true});
    }
    for (const LexemeSense &sense : entry.secondarySenses()) {
        rows.append({sense.gloss, referenceSummary(sense.refs), false});
    }
    return rows;
}

QString missingDataHeading()
{
    return QStringLiteral("Not in the tagged text");
}

QString missingDataBody(const QString &headword)
{
    return headword
        + QStringLiteral(" has a lexicon entry, but it does not occur in the tagged Greek or Hebrew text — so there is nothing to count, "
                         "chart or list.");
}

} // namespace LexemeNoticeTexts
