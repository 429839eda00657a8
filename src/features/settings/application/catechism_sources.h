#pragma once

#include "constants/study_language.h"
#include "services/confessions/confession_manifest_entry.h"

#include <QList>
#include <QString>

// A document the user can follow as their catechism or confession: the widget's and the
// devotional's catechism, the study paths' sets (kind "catechism") and their creeds and
// confessions (every other kind).
struct CatechismSource
{
    QString id;
    QString kind; // "catechism", "creed", "confession", "articles", or a document's own
    QString title;

    bool operator==(const CatechismSource &) const = default;
};

// The built-in documents of quizzable kinds whose text the build ships, council texts left
// out, sorted by kind (catechisms, then creeds, then everything else) and then by title in
// code-unit order; then the installed documents in manifest order that are not listed yet,
// without council texts and liturgies. Only documents that open are offered. A new list on
// every call.
QList<CatechismSource> catechismSourceOptions();
// The same over the given installs instead of the app's installed manifest.
QList<CatechismSource> catechismSourceOptions(const QList<ConfessionManifestEntry> &installed);

// The title of the source with the id, in Spanish where the Spanish title table has one;
// "Westminster Shorter Catechism" when no source has the id.
QString catechismSourceLabel(const QString &id, StudyLanguage language = StudyLanguage::en);
QString catechismSourceLabel(const QString &id, const QList<CatechismSource> &options, StudyLanguage language = StudyLanguage::en);
// The heading a source of the kind is grouped under: "Catechisms", "Creeds", or
// "Confessions & more" for every other kind (the empty kind of an unknown id included).
QString catechismSourceGroup(const QString &kind, StudyLanguage language = StudyLanguage::en);
