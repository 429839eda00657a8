#pragma once

#include "models/confession_document.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>

class BibleTextSource;

// The verses behind a catechism answer: each proof text's wording in the devotional
// translation, in that translation's own psalm numbering.

struct ProofTextPreview
{
    // The cleaned verse text; none while there is nothing to quote.
    std::optional<QString> text;
    // The translation's own citation of a psalm it numbers the Greek/Latin way.
    std::optional<QString> versificationNote;

    bool isEmpty() const { return !text && !versificationNote; }
    bool operator==(const ProofTextPreview &) const = default;
};

// The proof's verse or verse range of one chapter in the translation, with the note when
// its psalm numbers change there. A book the translation lacks, a whole-chapter or
// multi-chapter proof, an empty verse or any failed read gives the empty preview; it never
// throws.
Task<ProofTextPreview> loadProofTextPreview(ConfessionProofText proof, QString translationId, BibleTextSource *text = nullptr);

namespace DevotionalScriptureSupportRules {

// Cards shown before the list is opened out.
constexpr int kShownBeforeExpanding = 3;

inline const QString kCaption = QStringLiteral("SCRIPTURE SUPPORT");

// How many proof cards show: all when expanded, else the first `initial`.
int shownCount(int total, bool expanded, int initial = kShownBeforeExpanding);

// "Show 2 more" while some are hidden, "Show less" when expanded, none when all fit.
std::optional<QString> buttonLabel(int total, bool expanded, int initial = kShownBeforeExpanding);

// The header's translation name: the table's full name, else the id in capitals.
QString translationName(const QString &translationId);

} // namespace DevotionalScriptureSupportRules
