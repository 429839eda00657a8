#pragma once

#include "models/council.h"
#include "utils/color.h"

#include <QString>

#include <optional>

// What the council dossier shows that can be worked out without a widget: the routes out
// of it, the document badges, the save button's state and the texts of its notices.

// The page a document opens: none when pending; the letter reader when it names a letter
// (a letter wins over a confession text); else the confession reader; else none. A
// document has a route exactly when it is available.
std::optional<QString> councilDocumentRoute(const CouncilDocument &document);

// "Definition", "Canons", "Letter", "Edict", "Sentence", "Treatise".
QString councilDocumentKindLabel(CouncilDocumentKind kind);
// The secondary text colour for definitions and canons, the accent for the others.
Color councilDocumentKindColor(CouncilDocumentKind kind);

// A document row's state badge: saved on the device before available, available before
// pending.
struct CouncilDocumentBadge
{
    QString label; // as printed, upper-cased
    Color color;
    bool offlinePin = false;

    friend bool operator==(const CouncilDocumentBadge &, const CouncilDocumentBadge &) = default;
};
CouncilDocumentBadge councilDocumentBadge(const CouncilDocument &document, bool savedOnDevice);

// The snack of a document that cannot be opened yet: "Not ingested yet — " and its source.
QString councilNotIngestedText(const CouncilDocument &document);

// The notice shown instead of the save button when nothing can be saved; `pendingCount`
// is 0 when the council lists no documents.
QString councilNothingToSaveText(int pendingCount);

// One or two capitals for a figure's tile: the first letters of the first and last pieces
// of the name that begin with a character upper-casing leaves alone; "?" for none.
QString councilFigureMonogram(const CouncilFigure &figure);

// The theologian page when the directory knows the figure by a non-empty author id, else
// the figure's letters by author, else none.
std::optional<QString> councilFigureRoute(const CouncilFigure &figure, bool knownToDirectory);

// The tile's tooltip: the role, or the role and " · nothing of theirs in the library".
QString councilFigureTooltip(const CouncilFigure &figure, bool linked);

// The save-for-offline button of a council, worked out afresh from the pack's status.
struct CouncilDownloadState
{
    int available = 0;
    int offline = 0;
    bool online = true;
    bool busy = false;
    // Present during a save (0 until the first document is done).
    std::optional<double> progress;

    // Nothing can be saved: the notice stands in the button's place.
    bool showsNotice() const { return available == 0; }
    bool saved() const { return offline == available; }
    // Removing works offline; saving needs a connection.
    bool enabled() const { return !busy && (saved() || online); }
    QString label() const;
    // "offline_pin_outlined" when saved, else "download_outlined"; the ring while busy.
    QString iconName() const;
};

// "5 documents · 2 offline · 1 not yet ingested": every document, then the saved ones and
// the pending ones when there are any.
QString councilDossierSummary(const Council &council, int offlineCount);

// "Council" while loading and for a council that is not there.
inline const QString kCouncilFallbackTitle = QStringLiteral("Council");
// `No council with the id "…" is in the index.`
QString councilMissingText(const QString &councilId);

// The dossier heading's lines.
QString councilHeadingKicker(const Council &council);
QString councilConvenedLine(const Council &council);

// The term sheet's line under the term: "homoousios · G3672", or the transliteration and
// " · no Strong’s number".
QString councilTermSubtitle(const CouncilTerm &term);
// The chip's small label: the Strong's number, or "not in NT".
QString councilTermChipLabel(const CouncilTerm &term);
// The sheet's closing note for a word that has no lexeme page.
inline const QString kCouncilTermNotInNt = QStringLiteral(
    "No lexeme page — this word is not in the New Testament. It was made for the council, to fence a claim Scripture does make.");
// "/lexicon/" and the number as the term gives it; none without one.
std::optional<QString> councilTermLexiconRoute(const CouncilTerm &term);
