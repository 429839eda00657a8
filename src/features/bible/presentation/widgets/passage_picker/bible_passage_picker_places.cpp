// The picker's places stage: the bookmarks list, whose bookmarks open in the picker's
// translation whatever they were made in.

#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"

#include "shared/widgets/navigator.h"

#include "features/bible/presentation/widgets/passage_picker/bible_places_view.h"

#include <QStackedWidget>

// Does nothing without a bookmark store, which BiblePlacesView requires. The optional refresh is
// started before the stage is shown.
void BiblePassagePickerPanel::openPlaces()
{
    if (!m_deps.bookmarks) {
        return;
    }
    if (m_deps.refreshPlaces) {
        m_deps.refreshPlaces();
    }
    setStage(Stage::places);
}

void BiblePassagePickerPanel::closePlaces()
{
    setStage(Stage::list);
}

QWidget *BiblePassagePickerPanel::buildPlacesStage()
{
    const QPointer<BiblePassagePickerPanel> self(this);
    // Old Testament ids come first, then New Testament ids; the places view sorts by this list. It
    // is taken once, when the stage is built, whereas book names are looked up through the panel
    // at each call and fall back to the id if the panel is gone.
    QStringList order = bookIds(QStringLiteral("OT"));
    order.append(bookIds(QStringLiteral("NT")));
    m_places = new BiblePlacesView(
        m_deps.translationId, [self](const QString &bookId) { return self ? self->bookName(bookId) : bookId; }, order,
        [self] {
            if (self) {
                self->closePlaces();
            }
        },
        closeButton(nullptr),
        [self](const QString &bookId, int chapter, int verse) {
            if (self) {
                self->go(self->m_deps.translationId, bookId, chapter, verse);
            }
        },
        BiblePlacesViewDeps{m_deps.bookmarks, m_deps.telemetry, m_deps.reading, {}}, m_stages);
    m_places->setContentsMargins(8, 12, 8, 0);
    return m_places;
}
