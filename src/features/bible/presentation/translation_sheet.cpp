/*
 * Lets the user choose the main translation in a bottom sheet and applies the choice.
 * showTranslationSheet builds the content, hands it to SheetHost and waits. The list's callbacks
 * close the sheet with a SheetChoice, and the resumed coroutine then opens the legal route, starts
 * applyTranslationChoice or does nothing. The chosen id travels beside that result in a shared
 * string. applyTranslationChoice writes to the store before it loads the text, and puts the
 * earlier id back when the load throws.
 */
#include "features/bible/presentation/translation_sheet.h"

#include "features/bible/presentation/bible_translation_picker.h"
#include "features/bible/presentation/widgets/translation/translation_picker_list.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/scroll_more_hint.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QWidget *audioNote()
{
    auto *note = new QLabel(kTranslationAudioNote);
    note->setWordWrap(true);
    note->setFont(fontPx(13));
    // The transparency reaches the style sheet only because both colours are written with HexArgb;
    // a plain name(), as used for the text, drops the alpha.
    QColor fill = toQColor(AppColors::primary());
    fill.setAlphaF(0.08);
    QColor border = toQColor(AppColors::primary());
    border.setAlphaF(0.25);
    note->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 12px; padding: 10px 12px; color: %3; }")
            .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb), toQColor(AppColors::textSecondary()).name()));
    return note;
}

// Crosses closePopup and SheetHost::show<int> as an int, so both ends have to cast the same
// enumerators.
enum class SheetChoice { none, translation, copyrights };

} // namespace

Task<> applyTranslationChoice(QWidget *context, TranslationSheetDeps deps, QString id)
{
    // Widget and store can both be destroyed while the load is suspended, so they are tested again
    // after the co_await.
    QPointer<QWidget> alive(context);
    QPointer<TranslationStore> store(deps.store);
    const QString previous = store->translationId();
    // Lowercased before the comparison: with "kjv" current, choosing "KJV" returns without a load.
    const QString chosen = id.toLower();
    if (chosen == previous) {
        co_return;
    }
    store->setTranslationId(chosen);
    bool loaded = true;
    try {
        co_await deps.text->loadBibleData(chosen);
    } catch (const std::exception &error) {
        loaded = false;
        debugPrint(QStringLiteral("[TranslationSheet] %1 did not load: %2").arg(chosen, QString::fromUtf8(error.what())));
    }
    if (loaded) {
        co_return;
    }
    // A choice made while this one loaded stays.
    if (store && store->translationId() == chosen) {
        // Reached only while the store still holds the id that failed. With kjv current, web
        // chosen and then asv before web fails, the store holds asv and is left alone.
        store->setTranslationId(previous);
    }
    if (alive) {
        SnackSpec spec;
        spec.text = kTranslationNeedsConnection;
        spec.duration = SnackDuration::standard;
        fireAndForget(SnackHost::show(alive, spec), QStringLiteral("TranslationSheet"));
    }
}

Task<> showTranslationSheet(QWidget *context, TranslationSheetDeps deps, QString title, bool showAudioNote, bool wholeCanonOnly)
{
    QPointer<QWidget> alive(context);
    const QString mainId = deps.store->translationId();

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 4, 20, 0);
    column->setSpacing(12);
    auto *heading = new QLabel(title, content);
    QFont headingFont = fontPx(15);
    headingFont.setWeight(QFont::Bold);
    heading->setFont(headingFont);
    column->addWidget(heading);
    if (showAudioNote) {
        column->addWidget(audioNote());
    }
    // Shared by the callback, which writes the id before it closes the sheet, and this coroutine,
    // which reads it when the sheet's widgets may be gone.
    auto chosen = std::make_shared<QString>();
    QPointer<QWidget> sheetContent(content);
    TranslationPickerList::Options options;
    options.currentId = mainId;
    options.wholeCanonOnly = wholeCanonOnly;
    options.onSelect = [sheetContent, chosen](const QString &id) {
        *chosen = id;
        if (sheetContent) {
            closePopup(sheetContent, int(SheetChoice::translation));
        }
    };
    options.onCopyrights = [sheetContent] {
        if (sheetContent) {
            closePopup(sheetContent, int(SheetChoice::copyrights));
        }
    };
    auto *scroll = new QScrollArea(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new TranslationPickerList(options));
    auto *hint = new ScrollMoreHint(scroll, kTranslationListHintHeight, content);
    // A sheet over the reader: the fade goes into the sheet's own surface, never clear.
    hint->setFadeColour(toQColor(AppColors::surface()));
    column->addWidget(hint, 1);
    column->addSpacing(12);

    const std::optional<int> answer = co_await SheetHost::show<int>(context, content);
    if (answer == int(SheetChoice::copyrights)) {
        if (alive && deps.router) {
            deps.router->push(QStringLiteral("/settings/legal"));
        }
        co_return;
    }
    // No answer, or a choice with an empty id, falls through and leaves the translation as it was.
    if (answer == int(SheetChoice::translation) && !chosen->isEmpty()) {
        // The sheet does not wait for the text.
        fireAndForget(applyTranslationChoice(alive, deps, *chosen), QStringLiteral("TranslationSheet"));
    }
}
