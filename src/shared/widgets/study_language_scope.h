#pragma once

#include "constants/study_language.h"

class QWidget;

// The study language of a part of the view tree: set on a screen, read by the views
// inside it (the quiz texts follow it). English where nothing sets one.
void setStudyLanguageScope(QWidget *scope, StudyLanguage language);
StudyLanguage studyLanguageInScope(const QWidget *view);

// The same scope under the names the feature texts use. Sheets and popups live on the
// root navigator, not below the page, so they take the page's language with `carry`.
class StudyLanguageScope
{
public:
    static void set(QWidget *view, StudyLanguage language) { setStudyLanguageScope(view, language); }
    static StudyLanguage of(const QWidget *view) { return studyLanguageInScope(view); }
    // Puts `from`'s language on `to`.
    static void carry(const QWidget *from, QWidget *to) { setStudyLanguageScope(to, studyLanguageInScope(from)); }
};
