/*
 * Turns council records and download status into the routes, labels, colours and notices that the
 * dossier shows. The functions keep no state between calls and depend on their arguments and the
 * palette, so a caller asks again whenever the status changes. Most are a chain of tests in which
 * the first match wins, and the order of those tests is the rule to preserve. A missing route is
 * an empty optional, which tells the caller there is nothing to open.
 */
#include "features/councils/application/council_dossier_texts.h"

#include "shared/state/app_colors.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// An empty number counts as none. The term functions below dereference the optional only after
// this test has passed.
bool councilTermHasNumber(const CouncilTerm &term)
{
    return term.strong && !term.strong->isEmpty();
}

} // namespace

std::optional<QString> councilDocumentRoute(const CouncilDocument &document)
{
    // Tested first, so a pending document has no route even if it already names a letter or a
    // confession text.
    if (document.pending) {
        return std::nullopt;
    }
    if (document.letterId) {
        return QStringLiteral("/letters/") + *document.letterId;
    }
    if (document.documentId) {
        return QStringLiteral("/confessions/") + *document.documentId;
    }
    return std::nullopt;
}

QString councilDocumentKindLabel(CouncilDocumentKind kind)
{
    switch (kind) {
    case CouncilDocumentKind::definition:
        return QStringLiteral("Definition");
    case CouncilDocumentKind::canons:
        return QStringLiteral("Canons");
    case CouncilDocumentKind::letter:
        return QStringLiteral("Letter");
    case CouncilDocumentKind::edict:
        return QStringLiteral("Edict");
    case CouncilDocumentKind::sentence:
        return QStringLiteral("Sentence");
    case CouncilDocumentKind::treatise:
        return QStringLiteral("Treatise");
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new kind is added without a label.
    return QStringLiteral("Letter");
}

Color councilDocumentKindColor(CouncilDocumentKind kind)
{
    switch (kind) {
    case CouncilDocumentKind::definition:
    case CouncilDocumentKind::canons:
        return AppColors::textSecondary();
    case CouncilDocumentKind::letter:
    case CouncilDocumentKind::edict:
    case CouncilDocumentKind::sentence:
    case CouncilDocumentKind::treatise:
        return AppColors::accent();
    }
    return AppColors::accent();
}

CouncilDocumentBadge councilDocumentBadge(const CouncilDocument &document, bool savedOnDevice)
{
    // The saved copy outranks the document's kind and its pending state, and it is the only badge
    // with the pin.
    if (savedOnDevice) {
        return {QStringLiteral("OFFLINE"), AppColors::primary(), true};
    }
    if (document.isAvailable()) {
        return {councilDocumentKindLabel(document.kind).toUpper(), councilDocumentKindColor(document.kind), false};
    }
    return {QStringLiteral("NOT YET"), AppColors::textMuted(), false};
}

QString councilNotIngestedText(const CouncilDocument &document)
{
    return QStringLiteral("Not ingested yet — ") + document.source;
}

QString councilNothingToSaveText(int pendingCount)
{
    // Zero or less means nothing is listed at all. Otherwise 1 gives "This document is" and 3
    // gives "These 3 documents are", each followed by the same ending.
    if (pendingCount <= 0) {
        return QStringLiteral("No documents listed for this council yet.");
    }
    const QString lead
        = pendingCount == 1 ? QStringLiteral("This document is") : QStringLiteral("These %1 documents are").arg(pendingCount);
    return lead + QStringLiteral(" public domain and sourced, but not yet in the library — nothing to download yet.");
}

QString councilFigureMonogram(const CouncilFigure &figure)
{
    // Splits at runs of spaces and full stops, so initials written without spaces still come
    // apart. "Cyril of Alexandria" keeps "Cyril" and "Alexandria" and gives "CA"; "Leo" alone
    // gives "L".
    static const QRegularExpression separators(QStringLiteral("[\\s.]+"));
    QStringList kept;
    for (const QString &piece : figure.name.split(separators, Qt::SkipEmptyParts)) {
        // A particle ("de", "of") begins in lower case and is left out; capitals, digits
        // and marks stay.
        const QString first = piece.left(1);
        if (first.toUpper() == first) {
            kept.append(piece);
        }
    }
    if (kept.isEmpty()) {
        return QStringLiteral("?");
    }
    if (kept.size() == 1) {
        return kept.first().left(1).toUpper();
    }
    // With three or more pieces kept, the middle ones are passed over.
    return (kept.first().left(1) + kept.last().left(1)).toUpper();
}

// An author id alone is not enough: when the directory does not know it, the figure falls through
// to the letters page.
std::optional<QString> councilFigureRoute(const CouncilFigure &figure, bool knownToDirectory)
{
    if (knownToDirectory && !figure.authorId.isEmpty()) {
        return QStringLiteral("/theologian/") + figure.authorId;
    }
    if (figure.letterSlug && !figure.letterSlug->isEmpty()) {
        return QStringLiteral("/letters/author/") + *figure.letterSlug;
    }
    return std::nullopt;
}

QString councilFigureTooltip(const CouncilFigure &figure, bool linked)
{
    // Here `linked` is the caller's word; it is not checked against councilFigureRoute().
    return linked ? figure.role : figure.role + QStringLiteral(" · nothing of theirs in the library");
}

QString CouncilDownloadState::label() const
{
    // A running save or removal is tested before the rest, because the counts below can still
    // describe the state before it began.
    if (busy && progress) {
        // Rounded because the fraction may fall just short: 0.29 of 100 comes to slightly under
        // 29, and cutting it off would show 28.
        const int done = int(std::round(*progress * available));
        return QStringLiteral("Saving %1 of %2…").arg(done).arg(available);
    }
    if (busy) {
        return QStringLiteral("Working…");
    }
    // Stands before the connection test since removing works offline. With nothing available this
    // is true as well (0 equals 0), so ask showsNotice() before using the label.
    if (saved()) {
        return QStringLiteral("Saved offline · tap to remove");
    }
    if (!online) {
        return QStringLiteral("Offline — connect to save");
    }
    // Above zero when the saved count is below the available one: 5 available and 3 saved gives
    // "Save 2 documents for offline".
    const int missing = available - offline;
    return QStringLiteral("Save %1 %2 for offline")
        .arg(missing)
        .arg(missing == 1 ? QStringLiteral("document") : QStringLiteral("documents"));
}

QString CouncilDownloadState::iconName() const
{
    return saved() ? QStringLiteral("offline_pin_outlined") : QStringLiteral("download_outlined");
}

QString councilDossierSummary(const Council &council, int offlineCount)
{
    // Counts the pending documents too, so the parts that follow are subsets of this number and
    // not additions to it.
    QStringList parts{QString::number(council.documents.size()) + QStringLiteral(" documents")};
    if (offlineCount > 0) {
        parts.append(QString::number(offlineCount) + QStringLiteral(" offline"));
    }
    const qsizetype pending = council.pendingDocuments().size();
    if (pending > 0) {
        parts.append(QString::number(pending) + QStringLiteral(" not yet ingested"));
    }
    return parts.join(QStringLiteral(" · "));
}

QString councilMissingText(const QString &councilId)
{
    return QStringLiteral("No council with the id \"") + councilId + QStringLiteral("\" is in the index.");
}

QString councilHeadingKicker(const Council &council)
{
    return QStringLiteral("COUNCIL ") + council.numeral;
}

QString councilConvenedLine(const Council &council)
{
    return QStringLiteral("Convened by ") + council.convener + QStringLiteral(" · ") + council.bishops + QStringLiteral(" bishops");
}

QString councilTermSubtitle(const CouncilTerm &term)
{
    // The parentheses are needed: + binds tighter than ?:, so without them the joined text would
    // become the condition.
    return term.tr + (councilTermHasNumber(term) ? QStringLiteral(" · ") + *term.strong : QStringLiteral(" · no Strong’s number"));
}

QString councilTermChipLabel(const CouncilTerm &term)
{
    return councilTermHasNumber(term) ? *term.strong : QStringLiteral("not in NT");
}

std::optional<QString> councilTermLexiconRoute(const CouncilTerm &term)
{
    if (!councilTermHasNumber(term)) {
        return std::nullopt;
    }
    // Without a number the function has already returned, so a bare "/lexicon/" never comes out.
    return QStringLiteral("/lexicon/") + *term.strong;
}
