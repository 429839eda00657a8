#include "features/lexicon/application/grammar/grammar_form_notes.h"

QStringList greekFormNotes(const QString &morph)
{
    Q_UNUSED(morph);
    return {};
}

QStringList hebrewFormNotes(const QString &morph, const QString &segmentedForm, const QString &strong)
{
    Q_UNUSED(morph);
    Q_UNUSED(segmentedForm);
    Q_UNUSED(strong);
    return {};
}
