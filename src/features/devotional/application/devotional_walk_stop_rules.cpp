/*
 * Stateless helpers that turn a stop's data into the colours, texts and flags its card draws. Each
 * works from its arguments alone, so they can be called in any order.
 */
#include "features/devotional/application/devotional_walk_stop_rules.h"

#include "constants/bible_books.h"
#include "features/devotional/domain/devotional_step_views_rules.h"

#include <QUrl>

DevotionalHeroColors devotionalHeroColors(DevotionalStepKind kind)
{
    const Color accent = devotionalStepKindColor(kind);
    // Each channel goes a fifth of the way: from the base's red of 14 towards an accent red of 114
    // gives 34.
    return {accent, lerpColor(Color::argb(0xFF0E0B1A), accent, 0.2)};
}

DevotionalHeroButtonLook devotionalHeroButtonLook(bool done, Color accent, StudyLanguage language)
{
    const bool spanish = language == StudyLanguage::es;
    const Color white = Color::argb(0xFFFFFFFF);
    if (done) {
        // Alpha 36 of 255 is about 14 %. The accent plays no part once the step is done.
        return {spanish ? QStringLiteral("Leído hoy · abrir de nuevo") : QStringLiteral("Read today · open again"), white.withAlpha(36),
            white, true};
    }
    return {spanish ? QStringLiteral("Comenzar a leer") : QStringLiteral("Start reading"), white,
        lerpColor(accent, Color::argb(0xFF000000), 0.4), false};
}

QString devotionalHeroMinutes(int minutes)
{
    return QString::number(minutes) + QStringLiteral(" min");
}

QString devotionalCommentaryLine(CommentaryCategory category, const QString &citation, StudyLanguage language)
{
    const QString label = commentaryCategoryToLabel(category);
    if (language == StudyLanguage::es) {
        return label + QStringLiteral(" · sobre ") + localizeCitation(citation, language);
    }
    return label + QStringLiteral(" · on ") + citation;
}

QString devotionalQuoteSourceLine(const Letter &letter)
{
    // A missing short title and an empty one both fall back to the full title.
    QString line = letter.shortTitle && !letter.shortTitle->isEmpty() ? *letter.shortTitle : letter.title;
    if (letter.yearWritten) {
        line += QStringLiteral(" · ") + QString::number(*letter.yearWritten);
    }
    return line;
}

DevotionalCollectShown devotionalCollectShown(
    const Collect &collect, CommentaryTranslationVariant variant, const QString &work, const QString &modernLabel)
{
    const bool hasModern = collect.modernText.has_value();
    // Testing `hasModern` first guards the dereference below: choosing modern for a collect
    // without such a text shows the plain text and the prayer book's name.
    const bool modern = hasModern && variant == CommentaryTranslationVariant::modern;
    return {modern ? *collect.modernText : collect.text, modern && !modernLabel.isEmpty() ? modernLabel : work, modern, hasModern};
}

QString collectReaderRoute(const Collect &collect)
{
    // The encoding turns an id "a&b" into "collect-a%26b", so it stays one value. Its output is
    // pure ASCII, which Latin-1 reads without loss.
    return QStringLiteral("/confessions/bcp-1662-collects?section=")
        + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("collect-") + collect.id));
}
