/*
 * Builds a new card for either grammar view on each call, one with the painted verse and one with
 * plain English. The cards get no parent here, so the caller takes them over, and the alignment
 * and reading pointers that are used must not be null.
 */
#include "features/bible/presentation/widgets/original_text_grammar_views.h"

#include "features/bible/presentation/widgets/grammar_painted_verse.h"
#include "features/bible/presentation/widgets/grammar_palette.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"

#include <QStringList>

QWidget *makeGrammarRulesView(const GrammarRulesViewInputs &inputs)
{
    const int matches = int(inputs.reading->matches.size());
    // Rules count from 1: with 3 matches, 4 or -1 becomes 0, meaning no open rule.
    const int shown = inputs.openRule >= 1 && inputs.openRule <= matches ? inputs.openRule : 0;
    return new OriginalTextVerseCard(new GrammarPaintedVerse(
        *inputs.alignment, *inputs.reading, shown, inputs.scriptStyle, inputs.englishStyle, inputs.alignment->source.toUpper()));
}

QWidget *makeGrammarClausesView(const GrammarClausesViewInputs &inputs)
{
    QString english;
    for (const AlignedEnglishToken &token : inputs.alignment->english) {
        english += token.text;
    }
    auto *label = new WrapLabel;
    // Keeps characters such as < in the verse from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(english);
    label->setFont(inputs.englishStyle);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
    label->setPalette(palette);
    return new OriginalTextVerseCard(label);
}
