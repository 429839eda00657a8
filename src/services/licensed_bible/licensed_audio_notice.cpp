/*
 * Builds the rights texts for a licensed recording out of fixed paragraphs, and answers with
 * nothing unless the translation id is the ESV one. The short notice and the longer agreement open
 * with the same two paragraphs and close with the same trademark line; the agreement puts the use
 * guidelines in between. Those guidelines come from a list that is converted once and handed out
 * by reference, so other callers see the same paragraphs as the agreement. That list is the only
 * state kept here.
 */
#include "services/licensed_bible/licensed_audio_notice.h"

#include <QStringList>

namespace {

// The publisher's own wording, paragraph for paragraph.
const char *const kEsvAudioRights
    = "The ESV® Bible audio production (The Holy Bible, English Standard Version®) and the ESV text it contains are "
      "© 2001 by Crossway, a publishing ministry of Good News Publishers. Used by permission. All rights reserved. The ESV "
      "text may not be quoted in any publication made available to the public by a Creative Commons license. The ESV may "
      "not be translated in whole or in part into any other language. Unauthorized reproduction of this audio recording "
      "is prohibited.";

const char *const kEsvRevisedStandardVersion
    = "The Holy Bible, English Standard Version® (ESV®) is adapted from the Revised Standard Version of the Bible, "
      "copyright Division of Christian Education of the National Council of the Churches of Christ in the U.S.A. All "
      "rights reserved.";

const char *const kEsvTrademarks
    = "English Standard Version, ESV, and the ESV logo are registered trademarks of Good News Publishers. Used by "
      "permission.";

// One element per paragraph. Adjacent literals join into one string, so the commas alone decide
// where a paragraph ends; dropping one would silently merge two guidelines.
const char *const kEsvUseGuidelines[] = {
    "The ESV text may be quoted (in written, visual, or electronic form) up to and inclusive of one thousand (1,000) "
    "verses without express written permission of the publisher, providing that the verses quoted do not amount to a "
    "complete book of the Bible nor do the verses quoted account for 50 percent or more of the total text of the work in "
    "which they are quoted.",
    "Permission requests that exceed the above guidelines must be directed to Crossway, Attn: Bible Rights, 1300 "
    "Crescent Street, Wheaton, IL 60187, USA.",
    "Notice of copyright must appear on the title or copyright page of the work as follows: “Scripture quotations are "
    "from the ESV® Bible (The Holy Bible, English Standard Version®), © 2001 by Crossway, a publishing ministry of Good "
    "News Publishers. Used by permission. All rights reserved.”",
    "When quotations from the ESV text are used in non-saleable media, such as church bulletins, orders of service, "
    "posters, transparencies, or similar media, a complete copyright notice is not required, but the initials (ESV) must "
    "appear at the end of the quotation.",
    "The “ESV” and “English Standard Version” are registered trademarks of Good News Publishers. Use of either trademark "
    "beyond the use described in this Permissions Notice requires the permission of Good News Publishers.",
    "The Holy Bible, English Standard Version® (ESV®) is adapted from the Revised Standard Version of the Bible, "
    "copyright Division of Christian Education of the National Council of the Churches of Christ in the U.S.A. All "
    "rights reserved.",
};

// Compares the whole id without regard to case: "ESV" and "esv" match, "esv2" does not.
bool isEsv(const QString &translationId)
{
    return translationId.compare(QLatin1String("esv"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QString> licensedAudioNoticeText(const QString &translationId)
{
    if (!isEsv(translationId)) {
        return std::nullopt;
    }
    // The literals hold multi-byte characters such as ® and ©, so they must be read as UTF-8; a
    // Latin-1 conversion would garble them.
    return QStringList{QString::fromUtf8(kEsvAudioRights), QString::fromUtf8(kEsvRevisedStandardVersion), QString::fromUtf8(kEsvTrademarks)}
        .join(QStringLiteral("\n\n"));
}

std::optional<QString> licensedAudioAgreementText(const QString &translationId)
{
    if (!isEsv(translationId)) {
        return std::nullopt;
    }
    QStringList paragraphs = {QString::fromUtf8(kEsvAudioRights), QString::fromUtf8(kEsvRevisedStandardVersion)};
    // Appending a list adds each guideline as its own entry, so the join puts a blank line between
    // them as well.
    paragraphs.append(esvStandardUseGuidelines());
    paragraphs.append(QString::fromUtf8(kEsvTrademarks));
    return paragraphs.join(QStringLiteral("\n\n"));
}

const QStringList &esvStandardUseGuidelines()
{
    // The lambda runs on the first call only, and the language makes that initialisation
    // thread-safe. The returned reference stays valid until the program shuts down.
    static const QStringList guidelines = [] {
        QStringList list;
        for (const char *guideline : kEsvUseGuidelines) {
            list.append(QString::fromUtf8(guideline));
        }
        return list;
    }();
    return guidelines;
}
