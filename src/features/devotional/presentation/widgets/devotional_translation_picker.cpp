/*
 * Opens the shared translation sheet for the devotional and finishes once that sheet's own task
 * has finished.
 */
#include "features/devotional/presentation/widgets/devotional_translation_picker.h"

#include "services/bible/bible_text_source.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/view_factory.h"

#include <QWidget>

Task<> pickDevotionalTranslation(QWidget *context, DevotionalTranslationPickerDeps deps, QString title)
{
    // The two fallbacks are independent, so a caller can supply one dependency and leave the other
    // null.
    TranslationStore *translations = deps.translations ? deps.translations : &AppStores::instance().translations();
    BibleTextSource *text = deps.text ? deps.text : &BibleTextSource::app();
    auto picking = ViewFactory<TranslationSheetView>::make(context, translations, text, routerOf(context), std::move(title), true, true);
    co_await picking;
}
