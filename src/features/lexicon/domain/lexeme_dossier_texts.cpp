/*
 * Composes the short texts of the dossier card and the word bar from a dossier's getters. The
 * lines are built as lists of parts that are joined at the end, so an absent pronunciation,
 * transliteration or count leaves no stray separator. Parts that need statistics are added only
 * after checking that the dossier has them, and the display number or language is there in every
 * case.
 */
#include "features/lexicon/domain/lexeme_dossier_texts.h"

namespace LexemeDossierTexts {

QString metaLine(const LexemeDossier &dossier)
{
    QStringList parts;
    if (const QString pronunciation = dossier.pronunciation(); !pronunciation.isEmpty()) {
        parts.append(QStringLiteral("say ") + pronunciation);
    }
    parts.append(dossier.languageLabel());
    return parts.join(QStringLiteral(" · "));
}

std::optional<QString> spokenFallback(const LexemeDossier &dossier)
{
    // The getter returns trimmed text, so a pronunciation of spaces alone falls through to the
    // transliteration.
    if (const QString pronunciation = dossier.pronunciation(); !pronunciation.isEmpty()) {
        return pronunciation;
    }
    if (const QString transliteration = dossier.transliteration(); !transliteration.isEmpty()) {
        return transliteration;
    }
    return std::nullopt;
}

QStringList tags(const LexemeDossier &dossier)
{
    QStringList tags = {dossier.displayStrong()};
    // Both the entry and its morphology are optional, so each is tested before it is read. The
    // number goes in first and keeps its place as the leading tag whatever follows.
    if (dossier.entry && dossier.entry->morphology) {
        if (const QString morphology = dossier.entry->morphology->trimmed(); !morphology.isEmpty()) {
            tags.append(morphology);
        }
    }
    if (dossier.stats) {
        tags.append(QString::number(dossier.stats->record.forms.size()) + QStringLiteral(" attested forms"));
    }
    return tags;
}

PinButton pinButton(bool pinned, bool canPin)
{
    // The pinned state is tested before the limit: with the comparison full, canPin may be false,
    // yet a word already in it must keep an enabled button so it can be taken out.
    if (pinned) {
        return PinButton{QStringLiteral("Comparing"), true, QStringLiteral("Remove from the comparison"), true};
    }
    if (canPin) {
        return PinButton{QStringLiteral("Compare"), false, QStringLiteral("Add this word to the comparison chart"), true};
    }
    return PinButton{QStringLiteral("Compare"), false, QStringLiteral("Four words is the most the shared scale stays readable with"), false};
}

QString HeroFigure::occurrencesLine() const
{
    return QStringLiteral("occurrences · ") + corpusLabel;
}

QString HeroFigure::rateLine() const
{
    // The fixed format keeps trailing zeros, so a rate of 0.8 reads "0.80 per 1,000 words".
    return QString::number(rate, 'f', 2) + QStringLiteral(" per 1,000 words");
}

std::optional<HeroFigure> heroFigure(const LexemeDossier &dossier)
{
    if (!dossier.stats) {
        return std::nullopt;
    }
    const LexemeStats &stats = *dossier.stats;
    // The values follow the field order of HeroFigure, so reordering its fields would break this.
    // Only the corpus id "TAGNT" gets the Greek label; all others are labelled Hebrew.
    return HeroFigure{stats.record.count, stats.overallRate(),
        stats.corpus.id == QLatin1String("TAGNT") ? QStringLiteral("Greek New Testament") : QStringLiteral("Hebrew Old Testament")};
}

QString wordBarMeta(const LexemeDossier &dossier)
{
    QStringList parts;
    if (const QString transliteration = dossier.transliteration(); !transliteration.isEmpty()) {
        parts.append(transliteration);
    }
    parts.append(dossier.displayStrong());
    if (dossier.stats) {
        // The count comes from the same record as the hero figure, so the bar and the card agree.
        // A word with transliteration "agapē", number G0026 and 116 occurrences reads "agapē · G26
        // · 116×".
        parts.append(QString::number(dossier.stats->record.count) + QStringLiteral("×"));
    }
    return parts.join(QStringLiteral(" · "));
}

} // namespace LexemeDossierTexts
