#include "features/devotional/presentation/widgets/devotional_word_study_view.h"

#include <utility>

DevotionalWordStudyView::DevotionalWordStudyView(QString book, int chapter, int verse, QWidget *parent)
    : QWidget(parent)
    , m_book(std::move(book))
    , m_chapter(chapter)
    , m_verse(verse)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
