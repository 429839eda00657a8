#pragma once

#include "constants/study_language.h"

class QObject;

// Where a part of the view tree keeps its study language: on the scope's own object,
// found from any view inside it by walking up its parents. The views' names for this
// are StudyLanguageScope (shared/widgets); the text families below read it here, away
// from the widget library.
void setStudyLanguageOn(QObject *scope, StudyLanguage language);
// English where nothing above sets one.
StudyLanguage studyLanguageAbove(const QObject *view);

// A feature's family of texts in its two study languages, each one constant object.
// `Strings` gives them as `english()` and `spanish()`; views tell which one they got with
// `isSpanish()` where they carry the wording themselves.
template<typename Strings>
struct StudyStringFamily
{
    // The Spanish family for "es", the English one for any other language.
    static const Strings &forLanguage(StudyLanguage language)
    {
        return language == StudyLanguage::es ? Strings::spanish() : Strings::english();
    }
    // The family of the study language in scope at `view`.
    static const Strings &of(const QObject *view) { return forLanguage(studyLanguageAbove(view)); }

    bool isSpanish() const { return static_cast<const Strings *>(this) == &Strings::spanish(); }
};
