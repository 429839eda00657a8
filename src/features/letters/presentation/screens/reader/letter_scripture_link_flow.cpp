/*
 * Runs the linking as one coroutine: it awaits a passage id, looks the passage up in the study
 * store, initializes the link store, adds the link and reports the outcome. The widget can go away
 * while the coroutine is suspended, so a QPointer taken before the first await is tested after the
 * picking and again before the snack.
 */
#include "features/letters/presentation/screens/reader/letter_scripture_link_flow.h"

#include "features/letters/domain/letter_scripture_text.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"

#include <QPointer>

Task<> addLetterScriptureLink(
    QWidget *context, LetterAnnotationStores stores, QString anchorId, QString anchorLabel, QString letterId)
{
    stores = stores.resolved();
    QPointer<QWidget> view(context);
    std::optional<QString> passageId;
    if (stores.pickPassage) {
        auto picking = stores.pickPassage(context);
        passageId = co_await picking;
    } else {
        auto picking = ViewFactory<NewNotePassagePickerView>::make(context, stores.study);
        passageId = co_await picking;
    }
    if (!passageId || !view) {
        co_return;
    }
    const std::optional<BiblePassage> passage = stores.study->getPassageById(*passageId);
    if (!passage) {
        co_return;
    }
    auto initializing = stores.links->initialize();
    co_await initializing;
    const LetterLinkTarget target = letterLinkTarget(*passage);
    // The chapter goes in twice, as start and as end, so a link stays within one chapter: John
    // 3:16 is added as 3, 16 to 3, 16.
    auto adding = stores.links->add(
        target.bookId, target.chapter, target.verseStart, target.chapter, target.verseEnd, letterId, anchorId, anchorLabel);
    const std::optional<PersonalLetterRef> added = co_await adding;
    // The link is already handled by now; a view gone meanwhile costs just the snack.
    if (!view) {
        co_return;
    }
    SnackSpec snack;
    snack.text = letterLinkSnackText(added.has_value(), anchorLabel, letterLinkPassageLabel(target));
    snack.duration = SnackDuration::standard;
    fireAndForget(SnackHost::show(view, snack), QStringLiteral("[LetterScriptureLink]"));
}
