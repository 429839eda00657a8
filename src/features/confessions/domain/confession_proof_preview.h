#pragma once

#include "models/confession_document.h"
#include "services/versification.h"
#include "utils/task.h"

#include <QString>

#include <optional>

class BibleTextSource;

// What the proof-text sheet shows of one proof in one translation, and where its button
// opens the Bible reader.
struct ConfessionProofPreview
{
    static inline const QString kBookMissing
        = QStringLiteral("This translation does not include that book. Open the proof text in the Bible to switch context.");
    static inline const QString kSpansMore
        = QStringLiteral("This proof text spans more than a single in-card verse preview. Open it in the Bible for the full passage.");
    static inline const QString kLoadFailed = QStringLiteral("Open this proof text in the Bible.");
};

// The proof's verses in the translation's own psalm numbering; none without a verse, or
// when the numbers do not change.
std::optional<PsalmSpan> _mappedSpan(const ConfessionProofText &proof, const QString &translationId);

// "<full name> numbers this <mapped citation>", for a proof whose numbers change in the
// translation; none otherwise. An id missing from the translation table stands for its name.
std::optional<QString> confessionProofNumberingLine(const ConfessionProofText &proof, const QString &translationId);

// The preview's text: the verse (one verse) or the verse range of one chapter, read in the
// translation; the book or spans message where no single-chapter preview fits. Any
// failure of the reads is logged and answers `kLoadFailed`.
Task<QString> confessionProofPreviewText(BibleTextSource &text, ConfessionProofText proof, QString translationId);

// The Bible reader's location for the proof: "/bible?book=…&chapter=…&translation=…"
// with "&verse=…" when the proof names one (mapped where the numbering differs), which
// then also carries a new landing flash.
QString _openInBible(const ConfessionProofText &proof, const QString &translationId);
