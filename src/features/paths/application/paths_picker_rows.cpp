/*
 * Builds the texts and lists behind the catechism and document pickers from source options and
 * progress records. The options are first split by kind into two lists; the document list is then
 * given group headings. Each row takes its label, its progress line and, where something can be
 * undone, a reset question from here. A progress line distinguishes having no usable record, which
 * gives no line, from having one that is not started. All functions work from their arguments and
 * keep no state between calls.
 */
#include "features/paths/application/paths_picker_rows.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/paths/application/paths_settings_texts.h"
#include "features/paths/domain/path_card_states.h"

namespace {

// Both option filters below test against this one value with opposite comparisons, so each option
// lands in exactly one of the two lists.
const QString kCatechismKind = QStringLiteral("catechism");

QString percentText(int done, int total, StudyLanguage language)
{
    return QString::number(pathsPercent(done, total)) + (language == StudyLanguage::es ? QStringLiteral(" %") : QStringLiteral("%"));
}

} // namespace

QString pathsPickerRowLabel(const CatechismSource &option, StudyLanguage language)
{
    // The original title is passed along with the id, as the fallback for a document that has no
    // Spanish title.
    return language == StudyLanguage::es ? spanishConfessionTitle(option.id, option.title) : option.title;
}

bool pathsSetWalked(const std::vector<PathProgressMap::Entry> &entries, const QString &setId)
{
    // The colon is part of the prefix so that one set id that begins another does not match:
    // "abc:" is not a prefix of "abcd:1".
    const QString prefix = setId + QLatin1Char(':');
    for (const auto &entry : entries) {
        if (entry.first.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

std::optional<QString> pathsCatechismRowLine(const std::optional<PathSetProgress> &record, bool walked, StudyLanguage language)
{
    // Leaves before any percentage is worked out, so percentText is not reached with a total below
    // 1.
    if (!record || record->total < 1) {
        return std::nullopt;
    }
    // Whether the set is walked comes from the caller, not from the done count. A set with a
    // stored entry but no finished path therefore reads "0 of 33 paths finished" and not "Not
    // started yet".
    if (!walked) {
        return PathsSettingsTexts::of(language).notStarted;
    }
    const bool es = language == StudyLanguage::es;
    return QString::number(record->done) + (es ? QStringLiteral(" de ") : QStringLiteral(" of ")) + QString::number(record->total)
        + (es ? QStringLiteral(" sendas terminadas · ") : QStringLiteral(" paths finished · "))
        + percentText(record->done, record->total, language);
}

std::optional<QString> pathsDocumentRowLine(const std::optional<PathDocumentProgress> &record, StudyLanguage language)
{
    if (!record || record->total == 0) {
        return std::nullopt;
    }
    // Unlike a catechism row there is no separate walked flag: the learned count alone decides, so
    // a document whose cards were seen but not learned still counts as not started.
    if (record->learned == 0) {
        return PathsSettingsTexts::of(language).notStarted;
    }
    const bool es = language == StudyLanguage::es;
    return QString::number(record->learned) + (es ? QStringLiteral(" de ") : QStringLiteral(" of ")) + QString::number(record->total)
        + (es ? QStringLiteral(" artículos aprendidos · ") : QStringLiteral(" articles learned · "))
        + percentText(record->learned, record->total, language);
}

bool pathsDocumentResettable(const std::optional<PathDocumentProgress> &record)
{
    // A missing record answers false, and the threshold matches the row line: a document shown as
    // "Not started yet" offers no reset.
    return record && record->learned >= 1;
}

PathsResetQuestion pathsCatechismResetQuestion(const QString &label, StudyLanguage language)
{
    if (language == StudyLanguage::es) {
        // The label is joined on rather than filled into a placeholder, so a percent sign in it
        // stays as it is.
        return {QStringLiteral("¿Reiniciar ") + label + QLatin1Char('?'),
            QStringLiteral("Todas las sendas de este catecismo vuelven al principio: las marcas de terminado, las puntuaciones y el punto "
                           "donde ibas. Tus otros dispositivos lo seguirán.")};
    }
    return {QStringLiteral("Reset ") + label + QLatin1Char('?'),
        QStringLiteral("Every path of this catechism goes back to the start — finished marks, scores and where you were. Your other "
                       "devices follow.")};
}

PathsResetQuestion pathsDocumentResetQuestion(const QString &label, StudyLanguage language)
{
    if (language == StudyLanguage::es) {
        return {QStringLiteral("¿Reiniciar ") + label + QLatin1Char('?'),
            QStringLiteral("Todos sus artículos vuelven a «no aprendidos». El cuestionario de credos y tu repaso diario comparten estas "
                           "tarjetas, así que también empiezan de nuevo. Tus otros dispositivos lo seguirán.")};
    }
    return {QStringLiteral("Reset ") + label + QLatin1Char('?'),
        QStringLiteral("Every article of it goes back to unlearned. The Creeds quiz and your daily review share these cards, so they start "
                       "over on it too. Your other devices follow.")};
}

QString pathsResetTooltip(const QString &label, StudyLanguage language)
{
    return (language == StudyLanguage::es ? QStringLiteral("Reiniciar ") : QStringLiteral("Reset ")) + label;
}

QList<PathsPickerHeading> pathsDocumentHeadings(const QList<CatechismSource> &documents, StudyLanguage language)
{
    QList<PathsPickerHeading> headings;
    for (int i = 0; i < documents.size(); ++i) {
        const QString group = catechismSourceGroup(documents[i].kind, language);
        // Compares with the latest heading only, so a group that comes back later gets a second
        // heading. Rows with groups A, A, B, A give headings at rows 0, 2 and 3. The documents
        // should come already sorted by group if each is to appear once.
        if (headings.isEmpty() || headings.last().label != group) {
            // The last field is read before the append takes effect, so it is true for the heading
            // of row 0 and false for the others.
            headings.append({i, group, headings.isEmpty()});
        }
    }
    return headings;
}

QList<CatechismSource> pathsCatechismOptions(const QList<CatechismSource> &options)
{
    QList<CatechismSource> kept;
    for (const CatechismSource &option : options) {
        if (option.kind == kCatechismKind) {
            kept.append(option);
        }
    }
    return kept;
}

QList<CatechismSource> pathsDocumentOptions(const QList<CatechismSource> &options)
{
    QList<CatechismSource> kept;
    for (const CatechismSource &option : options) {
        if (option.kind != kCatechismKind) {
            kept.append(option);
        }
    }
    return kept;
}
