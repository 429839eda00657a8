#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where the built-in index of the councils section sits among the app's assets.
inline const QString kCouncilIndexAssetPath = QStringLiteral("assets/councils/index.json");

// One church council of the councils section as the built-in index describes it, with
// the records nested in it. Every record is a plain value, read once and never written.
//
// Decoding is lenient about absence and strict about kind: a missing or null key takes
// its default, while a value of the wrong kind where a text, a number or a list belongs
// throws a `JsonDecodeError`, which makes the whole index unreadable.

// How far the Reformed confessions receive a council; the order is the chip and colour
// order.
enum class CouncilReceptionStance { full, partial, rejected };

namespace CouncilReceptionStances {
// The value of that exact name ("full", "partial", "rejected"); anything else, none
// included, is `partial`.
CouncilReceptionStance parse(const std::optional<QString> &name);
QString name(CouncilReceptionStance stance);
} // namespace CouncilReceptionStances

enum class CouncilDocumentKind { definition, canons, letter, edict, sentence, treatise };

namespace CouncilDocumentKinds {
// The kind of that exact name; anything else, none included, is `letter`.
CouncilDocumentKind parse(const std::optional<QString> &name);
QString name(CouncilDocumentKind kind);
} // namespace CouncilDocumentKinds

struct CouncilCanon
{
    int number = 0;
    QString epitome;
    QString why;

    static CouncilCanon fromJson(const Json &json);
};

struct CouncilTerm
{
    // Strong's number; none when the file gives none or an empty one.
    std::optional<QString> strong;
    QString gr;
    QString tr;
    QString en;
    QString note;

    static CouncilTerm fromJson(const Json &json);
};

struct CouncilDocument
{
    CouncilDocumentKind kind = CouncilDocumentKind::letter;
    QString title;
    QString by;
    QString source;
    // A document of the confessions library and a letter of the letter collections, kept
    // as the file gives them: an empty id still names a document.
    std::optional<QString> documentId;
    std::optional<QString> letterId;
    bool pending = false;

    // Not pending and naming a document or a letter.
    bool isAvailable() const { return !pending && (documentId || letterId); }

    static CouncilDocument fromJson(const Json &json);
};

struct CouncilFigure
{
    QString authorId;
    QString name;
    QString role;
    // The person's letter collection; none when missing or empty.
    std::optional<QString> letterSlug;

    static CouncilFigure fromJson(const Json &json);
};

struct CouncilCommunion
{
    QString name;
    bool received = false;

    friend bool operator==(const CouncilCommunion &, const CouncilCommunion &) = default;
};

struct CouncilAftermath
{
    QString split;
    QString language;
    QList<CouncilCommunion> communions;

    // An object's aftermath; any other value is the empty one.
    static CouncilAftermath fromJson(const Json &json);
};

struct Council
{
    QString id;
    QString numeral;
    int ordinal = 0;
    QString name;
    int year = 0;
    QString yearLabel;
    QString city;
    QString convener;
    QString bishops;
    QString question;
    QString ruling;
    QString rulingPull;
    QStringList condemned;
    QString condemnedGloss;
    int canons = 0;
    QString canonsNote;
    QList<CouncilCanon> canonHighlights;
    // Stays none when the file leaves it out or gives null.
    std::optional<QString> canonsSuppliedNote;
    QList<CouncilTerm> terms;
    QList<CouncilDocument> documents;
    QList<CouncilFigure> figures;
    CouncilAftermath after;
    QStringList topicIds;
    QString reception;
    CouncilReceptionStance receptionStance = CouncilReceptionStance::partial;
    bool hidden = false;

    // The documents that can be opened and saved, and the others, each in document order.
    QList<CouncilDocument> availableDocuments() const;
    QList<CouncilDocument> pendingDocuments() const;

    static Council fromJson(const Json &json);
};
