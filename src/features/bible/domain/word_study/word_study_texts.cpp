/*
 * Words everything the word study says in prose: the line naming where a word's tag comes from,
 * the callout for a word without a match, and the assistant's prompt and context. The anchor texts
 * depend on whether the translation is its own tagged source, on the alignment outcome and on any
 * inherited source. The assistant texts share one set of trimmed basics from the result, so prompt
 * and context name the same word. Empty values drop their part of a sentence or their line rather
 * than leaving blank brackets or labels.
 */
#include "features/bible/domain/word_study/word_study_texts.h"

#include "constants/bible_translations.h"
#include "features/lexicon/domain/lexicon_text.h"

#include <QStringList>

namespace {

bool sameId(const QString &a, const QString &b)
{
    // Ids are compared without regard to case, so "bsb" and "BSB" count as one translation.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isOutcome(const std::optional<WordAlignmentOutcome> &outcome, WordAlignmentOutcome value)
{
    // A missing outcome matches no value, so callers fall through to their default wording.
    return outcome && *outcome == value;
}

QString trimmedOr(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

// The word, transliteration, number and language every assistant text starts from: the
// result's own entry, not the one shown.
struct CommonValues
{
    QString word;
    QString transliteration;
    QString strongNumber;
    QString language;
};

CommonValues commonValuesOf(const WordStudyResult &result)
{
    CommonValues values;
    const QString lemma = result.lexiconEntry ? trimmedOr(result.lexiconEntry->lemma) : QString();
    // A lemma that is missing or only spaces gives way to the result's word, which is used
    // untrimmed.
    values.word = lemma.isEmpty() ? result.word : lemma;
    values.transliteration = result.lexiconEntry ? trimmedOr(result.lexiconEntry->transliteration) : QString();
    values.strongNumber = trimmedOr(result.strongNumber);
    values.language = result.languageLabel.trimmed();
    return values;
}

// A field of the shown entry when it has it, else of the result's own entry.
QString fieldOf(const std::optional<LexiconEntryRecord> &shown, const std::optional<LexiconEntryRecord> &own,
    std::optional<QString> LexiconEntryRecord::*field)
{
    // An empty string in the shown entry counts as missing, so a shown entry with an empty usage
    // still yields the usage of the result's own entry. The member pointer lets one rule serve
    // definition, usage and etymology.
    if (shown && (*shown.*field) && !(*shown.*field)->isEmpty()) {
        return *(*shown.*field);
    }
    if (own && (*own.*field)) {
        return *(*own.*field);
    }
    return QString();
}

} // namespace

WordStudyAnchorInputs WordStudyAnchorInputs::of(const WordStudyResult &result, const QString &translationId)
{
    // The values are matched to the struct's fields by position, so reordering either side can
    // swap two texts without a compile error.
    return WordStudyAnchorInputs{
        translationId, result.sourceId, result.alignmentOutcome, result.stemMatchedWord, result.xSrc, result.languageLabel};
}

QString WordStudyAnchorLine::labelOf(const QString &id)
{
    // The table is searched by the lowercase id; an unlisted "xyz" is shown as "XYZ".
    if (const BibleTranslation *translation = translationById(id.toLower())) {
        return translation->abbreviation;
    }
    return id.toUpper();
}

QString WordStudyAnchorLine::text(const WordStudyAnchorInputs &in)
{
    const QString s = labelOf(in.sourceId);
    const QString t = labelOf(in.translationId);
    const QString &l = in.languageLabel;
    // With the label BSB and the stem form "loved" this reads BSB’s “loved”; without a stem form
    // it is the bare label.
    const QString sw = in.stemForm ? s + QStringLiteral("’s “") + *in.stemForm + QStringLiteral("”") : s;
    const bool matched = isOutcome(in.outcome, WordAlignmentOutcome::exact) || isOutcome(in.outcome, WordAlignmentOutcome::stem);
    const bool noMatch = isOutcome(in.outcome, WordAlignmentOutcome::absent) || isOutcome(in.outcome, WordAlignmentOutcome::noSource);
    const bool untagged = isOutcome(in.outcome, WordAlignmentOutcome::untagged);

    // The translation borrows another edition's tags here, so each sentence ends by saying so.
    // With labels BSB and ABC, an exact Greek match without a stem form reads "Greek via BSB — ABC
    // has no tagged edition".
    if (!sameId(in.translationId, in.sourceId)) {
        const QString tail = QStringLiteral(" — ") + t + QStringLiteral(" has no tagged edition");
        if (matched) {
            return l + QStringLiteral(" via ") + sw + tail;
        }
        if (untagged) {
            return s + QStringLiteral(" leaves this word untagged") + tail;
        }
        if (noMatch) {
            return QStringLiteral("No match in ") + s + tail;
        }
        // Reached when there is no outcome; the source is named without any stem form.
        return l + QStringLiteral(" via ") + s + tail;
    }
    // From here on the translation is its own source. Inheritance is tested before the stem case,
    // or an inherited stem match would hide where the tag came from. The value "none" means
    // nothing was inherited.
    if (matched && in.xSrc && *in.xSrc != QLatin1String("none")) {
        return l + QStringLiteral(" inherited from ") + labelOf(*in.xSrc) + QStringLiteral(" — ") + t
            + QStringLiteral(" carries no tags of its own");
    }
    if (isOutcome(in.outcome, WordAlignmentOutcome::stem)) {
        return l + QStringLiteral(" via ") + sw;
    }
    if (untagged) {
        return QStringLiteral("No Strong’s tag for this word in ") + s;
    }
    if (noMatch) {
        return QStringLiteral("No tag for this word in ") + s;
    }
    // What remains is an exact match that was not inherited, or a missing outcome.
    return l + QStringLiteral(" aligned from ") + s;
}

bool lexiconHeaderShowsAnchor(const WordStudyResult &result, const QString &translationId)
{
    if (!result.hasStrongNumber) {
        return false;
    }
    // The anchor is left out only for a word tagged directly in the translation being read. A stem
    // match or any xSrc value, "none" included, brings it back.
    const bool taggedItself
        = sameId(translationId, result.sourceId) && !result.xSrc && !isOutcome(result.alignmentOutcome, WordAlignmentOutcome::stem);
    return !taggedItself;
}

bool wordStudyAnchorCalloutNeeded(const QString &sourceId, const std::optional<QString> &xSrc,
    const std::optional<WordAlignmentOutcome> &outcome, const QString &translationId)
{
    if (!isOutcome(outcome, WordAlignmentOutcome::absent) && !isOutcome(outcome, WordAlignmentOutcome::noSource)) {
        return false;
    }
    // A translation that is its own source gets the callout only when xSrc is explicitly "none"; a
    // missing xSrc is not enough.
    return !sameId(translationId, sourceId) || (xSrc && *xSrc == QLatin1String("none"));
}

QString wordStudyAnchorCalloutText(const QString &translationId, const QString &anchorId, const QString &word)
{
    const QString l = WordStudyAnchorLine::labelOf(translationId);
    // Equal ids mean there is no separate anchor edition to name, so the text explains inherited
    // tags instead.
    if (sameId(translationId, anchorId)) {
        return l
            + QStringLiteral(
                " has no Strong’s-tagged edition of its own, so its tags are inherited from the BSB and KJV wherever the English "
                "matches — and neither uses “")
            + word + QStringLiteral("” in this verse. Try another word, or read it in BSB or KJV.");
    }
    const QString a = WordStudyAnchorLine::labelOf(anchorId);
    const BibleTranslation *anchor = translationById(anchorId.toLower());
    // The full name is used once to introduce the edition and the short label after that; an
    // unlisted anchor uses its label for both.
    const QString n = anchor ? anchor->name : a;
    return l + QStringLiteral(" has no Strong’s-tagged edition, so word study runs against the ") + n + QStringLiteral(" — and “") + word
        + QStringLiteral("” has no counterpart in ") + a + QStringLiteral("’s wording here. Try another word in the verse, or read it in ")
        + a + QStringLiteral(" or KJV to study it word by word.");
}

QString wordStudyPrompt(const WordStudyResult &result)
{
    const CommonValues values = commonValuesOf(result);
    // The word always leads and the other parts join only when present: Greek λόγος with "logos"
    // and G3056 gives "Greek word λόγος (logos) — G3056 — its range of meaning".
    QStringList parts{values.word};
    if (!values.transliteration.isEmpty()) {
        parts.append(QLatin1Char('(') + values.transliteration + QLatin1Char(')'));
    }
    if (!values.strongNumber.isEmpty()) {
        parts.append(QStringLiteral("— ") + values.strongNumber);
    }
    QString prompt = QStringLiteral("Give me a concise study of the");
    if (!values.language.isEmpty()) {
        prompt += QLatin1Char(' ') + values.language;
    }
    return prompt + QStringLiteral(" word ") + parts.join(QLatin1Char(' '))
        + QStringLiteral(" — its range of meaning, how the intended sense is determined by context, and any notable translation choices.");
}

ScreenChatContext wordStudyChatContext(const WordStudyResult &result, const std::optional<LexiconEntryRecord> &shownEntry)
{
    // The headline values come from the result even when another entry is shown; the definition,
    // usage and etymology below prefer the shown one.
    const CommonValues values = commonValuesOf(result);
    const std::optional<LexiconEntryRecord> &own = result.lexiconEntry;

    QString sourceLabel;
    if (shownEntry && !shownEntry->sourceLabel.trimmed().isEmpty()) {
        sourceLabel = shownEntry->sourceLabel.trimmed();
    } else if (own) {
        sourceLabel = own->sourceLabel.trimmed();
    }
    // Markup is stripped after the field is chosen, and the emptiness tests below see the stripped
    // text, so a field with nothing left gets no line.
    const QString definition = stripLexiconHtml(fieldOf(shownEntry, own, &LexiconEntryRecord::definition));
    const QString usage = stripLexiconHtml(fieldOf(shownEntry, own, &LexiconEntryRecord::usage));
    const QString etymology = stripLexiconHtml(fieldOf(shownEntry, own, &LexiconEntryRecord::etymology));

    QStringList renderings;
    // Takes the first six in list order, or fewer if there are fewer. Calling them "top" relies on
    // the result listing the commonest first.
    for (const WordRenderingStat &stat : result.renderings.mid(0, 6)) {
        renderings.append(stat.rendering + QStringLiteral(" (") + QString::number(stat.count) + QLatin1Char(')'));
    }

    ScreenChatContext context;
    context.description = QStringLiteral("the lexicon entry for “") + values.word + QStringLiteral("”");
    if (!values.transliteration.isEmpty()) {
        context.description += QStringLiteral(" [") + values.transliteration + QLatin1Char(']');
    }
    if (!values.strongNumber.isEmpty()) {
        context.description += QStringLiteral(", Strong's ") + values.strongNumber;
    }
    if (!values.language.isEmpty()) {
        context.description += QStringLiteral(", a ") + values.language + QStringLiteral(" word");
    }

    QStringList lines;
    QString wordLine = QStringLiteral("Word: ") + values.word;
    if (!values.transliteration.isEmpty()) {
        wordLine += QStringLiteral("  [") + values.transliteration + QLatin1Char(']');
    }
    lines.append(wordLine);
    if (!values.strongNumber.isEmpty()) {
        lines.append(QStringLiteral("Strong's number: ") + values.strongNumber);
    }
    if (!values.language.isEmpty()) {
        lines.append(QStringLiteral("Language: ") + values.language);
    }
    if (!definition.isEmpty()) {
        QString line = QStringLiteral("Definition");
        if (!sourceLabel.isEmpty()) {
            line += QStringLiteral(" (") + sourceLabel + QLatin1Char(')');
        }
        lines.append(line + QStringLiteral(": ") + definition);
    }
    if (!usage.isEmpty()) {
        lines.append(QStringLiteral("Usage: ") + usage);
    }
    if (!etymology.isEmpty()) {
        lines.append(QStringLiteral("Etymology: ") + etymology);
    }
    // Written even when the count is zero, unlike the optional lines around it.
    lines.append(QStringLiteral("Occurs in ") + QString::number(result.totalOccurrences) + QStringLiteral(" verses."));
    if (!renderings.isEmpty()) {
        lines.append(QStringLiteral("Top renderings in ") + result.sourceId + QStringLiteral(": ") + renderings.join(QStringLiteral(", ")));
    }
    context.summary = lines.join(QLatin1Char('\n'));
    // Without a word the label drops the separator too, so it does not end in a dangling dot.
    context.label = values.word.isEmpty() ? QStringLiteral("Word Study") : QStringLiteral("Word Study · ") + values.word;
    context.hint = QStringLiteral("Ask about this word…");
    return context;
}
