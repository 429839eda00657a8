#pragma once

#include "shared/widgets/study_language_scope.h"

#include <QWidget>

#include <utility>

// Makes a sheet's content in the study language of `context`: the content's views choose
// their texts while they are built, so it is built under a holder that carries the
// opener's language, then keeps that language itself once taken out for the sheet.
template<typename Content, typename... Args>
Content *makeDevotionalSheetContent(QWidget *context, Args &&...args)
{
    QWidget holder;
    StudyLanguageScope::carry(context, &holder);
    auto *content = new Content(std::forward<Args>(args)..., &holder);
    StudyLanguageScope::carry(context, content);
    content->setParent(nullptr);
    return content;
}
