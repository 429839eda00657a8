// The word finder's verse mode: the reference steps while a reference is still typed, and
// what a pick writes into the field.

#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"
#include "features/lexicon/presentation/widgets/finder_result_views.h"

QWidget *LexiconFinderScreen::verseBody()
{
    const std::optional<FinderReferenceStep> &step = m_shown->step;
    if (step) {
        // The steps shown take the next step in place, so a verse grid of the same chapter
        // keeps its load.
        if (auto *steps = qobject_cast<FinderReferenceStepsView *>(m_body.data())) {
            steps->setStep(*step);
            return nullptr;
        }
        return new FinderReferenceStepsView(
            *step, [this](const QString &text, bool open) { pickReference(text, open); }, nullptr, m_deps.taggedVerses);
    }
    return new FinderVerseView(
        {m_shown->query, m_shown->verse, m_shown->searched, m_shown->bookName, [this](const QString &id) { openLexeme(id); }});
}

void LexiconFinderScreen::pickReference(const QString &text, bool open)
{
    // The model writes the field (cursor at the end) and, for a verse, searches it.
    m_model->pickReference(text, open);
    m_field->setFocus(Qt::OtherFocusReason);
}
