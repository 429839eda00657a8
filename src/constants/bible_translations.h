#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One Bible text the system knows. The table is compiled in: 26 reading translations and
// 6 source-language editions kept for comparison beside a reading translation.
struct BibleTranslation
{
    // Lower case; the key of asset folders, packs, preferences and routes.
    QString id;
    QString abbreviation;
    QString name;
    // Shown instead of the abbreviation where present.
    std::optional<QString> shortLabel;
    // The id at the online Bible text service; such a text is fetched chapter by chapter
    // and uses the KJV book index.
    std::optional<QString> onlineBibleId;
    bool wholeCanon = false;
    std::optional<QString> rightsNotice;
    std::optional<QString> copyrightLine;
    // Comes as a downloadable translation pack rather than a built-in asset.
    bool downloadable = false;
    // Publisher-licensed: KJV book index, publisher credit lines shown.
    bool licensed = false;
    std::optional<QString> publisher;
    // The only testament the text covers ("NT"), when it covers one only.
    std::optional<QString> testament;
    std::optional<QString> permissionsUrl;
    // "en", "es", "la", "grc", "hbo" or "arc".
    QString language;
    bool rightToLeft = false;
    // Chapters and verses follow the common English numbering.
    bool standardVersification = true;
    // Psalms follow the Greek and Latin numbering.
    bool vulgatePsalms = false;
    // The picker group when it is not the language's own.
    std::optional<QString> groupLabel;
    // Used only to look up narration at the online Bible service.
    std::optional<QString> narrationBibleId;
    // Narration must never be looked up at the online Bible service.
    bool noOnlineAudio = false;

    // `shortLabel`, else `abbreviation`.
    QString label() const;
    // The label, " · " and the copyright line; the label alone without a line.
    QString shortCredit() const;
};

// The two ordered lists.
const QList<BibleTranslation> &bibleReadingTranslations();
const QList<BibleTranslation> &bibleEditionTranslations();

// The entry of an id in any case; the reading list is searched first. Null when none.
const BibleTranslation *translationById(const QString &id);

// The downloadable entries of the reading list, then of the editions list.
QList<const BibleTranslation *> downloadableBibleTranslations();

// The id names one of the six editions.
bool isEditionOnlyTranslation(const QString &id);

// The text reaches this device only from the backend: chapters streamed from the online
// text service (an online id), or a publisher-licensed text, which the app never carries
// built in. Such a translation cannot be read without a backend, and the lists mark it
// "Online".
bool isReadOnline(const BibleTranslation &entry);

// The credit shown under a chapter: only the ESV has one.
std::optional<QString> readerCreditFor(const QString &id);

// Licensed texts of The Lockman Foundation repeat their credit line where one book ends
// and the next begins in continuous reading.
bool keepsBookSeamCredit(const BibleTranslation &entry);

// Only the KJV and BSB texts may be sent to the AI service.
bool isAiEligibleTranslation(const QString &id);

// The translation AI analyses use for a passage read in the given translation.
QString resolveAnalysisTranslation(const QString &id);
// resolveAnalysisTranslation when that is AI-eligible, else "kjv".
QString resolveAiTranslation(const QString &id);
// The Strong's-tagged text word study uses for a reader translation.
QString resolveWordStudySource(const QString &id);
// False only for Spanish texts; true for ids not in the table.
bool hasWordStudy(const QString &id);

// The fixed group headings in the order translation lists show them.
const QStringList &translationGroupOrder();

// The entry's `groupLabel`, else the group of its language ("Spanish", "Greek NT",
// "Hebrew OT", "Latin", and "English" for every other language).
QString translationGroup(const BibleTranslation &translation);

struct TranslationGroup
{
    QString title;
    QList<const BibleTranslation *> translations;
};
// The given entries under their groups: the fixed headings first, in their order, then
// any other group in the order it was first met; entries keep the order given and groups
// without entries are left out.
QList<TranslationGroup> groupTranslations(const QList<const BibleTranslation *> &translations);
