#pragma once

#include "models/confession_document.h"
#include "utils/task.h"

#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>

// The catechism step: which section of which document a step link names, the section
// once loaded, and how it reads on the page.

namespace DevotionalCatechismRules {

inline const QString kUnavailable = QStringLiteral("Catechism unavailable.");

} // namespace DevotionalCatechismRules

// "/<anything>/<document>?section=<id>", as the confessions route writes it.
struct DevotionalCatechismLink
{
    QString documentId;
    QString sectionId;

    // None when the link does not parse, has fewer than two path segments or no `section`.
    static std::optional<DevotionalCatechismLink> parse(const QString &link);

    bool operator==(const DevotionalCatechismLink &) const = default;
};

// A step link's query, or none when the link does not parse.
std::optional<QUrlQuery> devotionalLinkQuery(const QString &link);

struct DevotionalCatechismSection
{
    // The section's own title, else its chapter's title, else its chapter's label.
    QString heading;
    ConfessionSection section;
};

// Loads a document by id; throws when it cannot.
using DevotionalConfessionLoader = std::function<Task<ConfessionDocument>(QString documentId)>;

// The app's confession library's `loadDocument`, as a loader.
Task<ConfessionDocument> loadDevotionalLibraryDocument(QString documentId);

// The section the link names; none for a bad link, a document that does not load or an
// unknown section. Never throws. Without a loader, the app's confession library.
Task<std::optional<DevotionalCatechismSection>> loadDevotionalCatechismSection(QString link, DevotionalConfessionLoader load = {});

// How a loaded section reads: the kicker, heading and body with the question form's
// prefixes, and the proofs the scripture support lists.
struct DevotionalCatechismPage
{
    // The label in capitals; empty when the section has none.
    QString kicker;
    QString heading;
    QString body;
    bool question = false;
    QList<ConfessionProofText> proofTexts;

    // None when the section is not to be shown (no heading, or a blank text).
    static std::optional<DevotionalCatechismPage> of(const std::optional<DevotionalCatechismSection> &loaded);
};
