#pragma once

// What the lexicon statistics views' tests share: the card's ground the views paint on,
// and a word's tagged tokens read from the generated data.

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "shared/state/app_colors.h"
#include "test_support.h"
#include "theme/color_conversion.h"

#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>

namespace LexiconViewTestSupport {

// Paints `window` in the card's surface colour and puts `view` at the top of a column in
// it, as the lexeme page's cards hold their views.
inline void placeOnCardSurface(QWidget &window, QWidget *view)
{
    QPalette ground = window.palette();
    ground.setColor(QPalette::Window, toQColor(AppColors::surface()));
    window.setPalette(ground);
    window.setAutoFillBackground(true);
    auto *column = new QVBoxLayout(&window);
    column->addWidget(view);
    column->addStretch(1);
}

// Paints `window` in the page's background colour and puts `view` at the top of a column
// in it with the landing page's 12 px at each side.
inline void placeOnPageBackground(QWidget &window, QWidget *view)
{
    QPalette ground = window.palette();
    ground.setColor(QPalette::Window, toQColor(AppColors::background()));
    window.setPalette(ground);
    window.setAutoFillBackground(true);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(16);
    column->addWidget(view);
    column->addStretch(1);
}

// Every tagged token of `strong` in the KJV's corpus of the word, through the concordance.
inline QList<LexemeToken> tokensOf(const LexemeIndex &index, LexemeTaggedBook &books, const char *strong)
{
    LexiconConcordanceDeps deps;
    deps.books = &books;
    LexiconConcordance concordance(std::move(deps));
    const LexemeCorpus *corpus = index.corpusFor(strong);
    const QList<LexemeOccurrence> rows = TestSupport::runTask(
        concordance.load({corpus->id, strong, corpus->order, "kjv", 0, std::nullopt, false}), std::chrono::seconds(60));
    QList<LexemeToken> tokens;
    for (const LexemeOccurrence &row : rows) {
        tokens += row.matches();
    }
    return tokens;
}

} // namespace LexiconViewTestSupport
